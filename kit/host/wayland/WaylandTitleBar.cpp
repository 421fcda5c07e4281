// The client-side title bar.

#include "host/wayland/WaylandTitleBar.h"

#include "host/wayland/WaylandDisplay.h"
#include "host/wayland/WaylandWindow.h"

#include <OS.h>

#include <wayland-client.h>
#include <xdg-shell.h>

namespace host::wayland {

namespace {

constexpr uint32 kBar = 0xffb8b8b8;
constexpr uint32 kEdge = 0xff808080;
constexpr uint32 kBox = 0xffd8d8d8;
constexpr uint32 kCross = 0xff303030;
// The close box's side and its distance from the bar's right and top, in units.
constexpr int32 kBoxSide = 14;
// Draw and InCloseBox both place the box from these two, so what is drawn and what reacts stay
// together.
constexpr int32 kBoxInset = 4;

} // namespace

WaylandTitleBar::WaylandTitleBar(WaylandDisplay& display, WaylandWindow& window, wl_surface* parent,
								 int32 width, int32 scale)
	: fDisplay(display), fWindow(window), fWidth(width), fScale(scale)
{
	fSurface = wl_compositor_create_surface(display.Compositor());
	fSubsurface = wl_subcompositor_get_subsurface(display.Subcompositor(), fSurface, parent);
	// The negative offset puts the bar above the parent's own content. A subsurface starts out
	// synchronized, so its position and first picture show only with the parent's next commit.
	wl_subsurface_set_position(fSubsurface, 0, -kHeight);
	Draw();
}

WaylandTitleBar::~WaylandTitleBar()
{
	// The subsurface is the surface's role, so it goes first.
	wl_subsurface_destroy(fSubsurface);
	wl_surface_destroy(fSurface);
}

void WaylandTitleBar::SetScale(int32 scale)
{
	if (scale == fScale)
		return;
	fScale = scale;
	Draw();
}

void WaylandTitleBar::Draw()
{
	const int32 scale = fScale;
	const int32 width = fWidth * scale, height = kHeight * scale;
	fBuffer = std::make_unique<WaylandBuffer>(fDisplay.Shm(), width, height);
	if (!fBuffer->Valid())
		return;
	// From here on everything is in buffer pixels. For a width of 200 at scale 2 the box starts at
	// (200 - 4 - 14) * 2 = 364 and is 28 wide, covering columns 364 to 391.
	const int32 boxLeft = (fWidth - kBoxInset - kBoxSide) * scale;
	const int32 boxTop = kBoxInset * scale, side = kBoxSide * scale;
	for (int32 y = 0; y < height; y++) {
		uint32* row = fBuffer->Pixels() + size_t(y) * size_t(width);
		for (int32 x = 0; x < width; x++) {
			int32 bx = x - boxLeft, by = y - boxTop;
			bool inBox = bx >= 0 && bx < side && by >= 0 && by < side;
			bool onBoxEdge =
				inBox && (bx < scale || by < scale || bx >= side - scale || by >= side - scale);
			// The cross is the box's two diagonals, kept 3 units from its sides. At scale 1 that
			// is columns 3 to 10 where bx equals by or the two add up to 13; larger scales widen
			// the strokes.
			bool onCross = inBox && bx >= 3 * scale && bx < side - 3 * scale &&
						   (abs(bx - by) < scale || abs(bx + by - side + 1) < scale);
			uint32 color = y >= height - scale ? kEdge : kBar;
			if (inBox)
				color = onBoxEdge ? kEdge : onCross ? kCross : kBox;
			row[x] = color;
		}
	}
	wl_surface_set_buffer_scale(fSurface, scale);
	wl_surface_attach(fSurface, fBuffer->Handle(), 0, 0);
	wl_surface_damage_buffer(fSurface, 0, 0, width, height);
	wl_surface_commit(fSurface);
}

bool WaylandTitleBar::InCloseBox(double x) const
{
	// Only x is tested, so the bar's full height at the box closes the window. With a width of 200
	// that is 182 up to but not including 196.
	return x >= fWidth - kBoxInset - kBoxSide && x < fWidth - kBoxInset;
}

void WaylandTitleBar::OnPress(double x, uint32 serial)
{
	if (InCloseBox(x)) {
		fWindow.OnClose();
		return;
	}
	// The compositor runs the move itself and accepts it only with the serial of the press that
	// began it.
	if (fWindow.Toplevel() != nullptr && fDisplay.Seat() != nullptr)
		xdg_toplevel_move(fWindow.Toplevel(), fDisplay.Seat(), serial);
}

} // namespace host::wayland
