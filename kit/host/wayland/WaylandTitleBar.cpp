// The client-side title bar.

#include "host/wayland/WaylandTitleBar.h"

#include "host/wayland/WaylandDisplay.h"
#include "host/wayland/WaylandWindow.h"

#include <OS.h>

#include <algorithm>
#include <vector>

#include <wayland-client.h>
#include <xdg-shell.h>

namespace host::wayland {

namespace {

constexpr uint32 kBar = 0xffb8b8b8;
constexpr uint32 kEdge = 0xff808080;
constexpr uint32 kBox = 0xffd8d8d8;
constexpr uint32 kCross = 0xff303030;
constexpr uint32 kTitle = 0xff202020;
// The title's size, and its baseline below the bar's top, in units.
constexpr float kTitleSize = 12;
constexpr int32 kTitleBaseline = 15;
// The close box's side and its distance from the bar's right and top, in units.
constexpr int32 kBoxSide = 14;
// Draw and InCloseBox both place the box from these two, so what is drawn and what reacts stay
// together.
constexpr int32 kBoxInset = 4;

} // namespace

WaylandTitleBar::WaylandTitleBar(WaylandDisplay& display, WaylandWindow& window, wl_surface* parent,
								 int32 width, int32 scale, const BString& title)
	: fDisplay(display), fWindow(window), fWidth(width), fScale(scale), fTitle(title)
{
	fSurface.Reset(wl_compositor_create_surface(display.Compositor()));
	fSubsurface.Reset(wl_subcompositor_get_subsurface(display.Subcompositor(), fSurface, parent));
	wl_subsurface_set_position(fSubsurface, 0, -kHeight);
	Draw();
}

WaylandTitleBar::~WaylandTitleBar() = default;

void WaylandTitleBar::SetScale(int32 scale)
{
	if (scale == fScale)
		return;
	fScale = scale;
	Draw();
}

void WaylandTitleBar::SetTitle(const BString& title)
{
	if (title == fTitle)
		return;
	fTitle = title;
	Draw();
}

void WaylandTitleBar::Draw()
{
	const int32 scale = fScale;
	const int32 width = fWidth * scale, height = kHeight * scale;
	fBuffer = std::make_unique<WaylandBuffer>(fDisplay.Shm(), width, height);
	if (!fBuffer->Valid())
		return;
	const int32 boxLeft = (fWidth - kBoxInset - kBoxSide) * scale;
	const int32 boxTop = kBoxInset * scale, side = kBoxSide * scale;
	for (int32 y = 0; y < height; y++) {
		uint32* row = fBuffer->Pixels() + size_t(y) * size_t(width);
		for (int32 x = 0; x < width; x++) {
			int32 bx = x - boxLeft, by = y - boxTop;
			bool inBox = bx >= 0 && bx < side && by >= 0 && by < side;
			bool onBoxEdge =
				inBox && (bx < scale || by < scale || bx >= side - scale || by >= side - scale);
			bool onCross = inBox && bx >= 3 * scale && bx < side - 3 * scale &&
						   (abs(bx - by) < scale || abs(bx + by - side + 1) < scale);
			uint32 color = y >= height - scale ? kEdge : kBar;
			if (inBox)
				color = onBoxEdge ? kEdge : onCross ? kCross : kBox;
			row[x] = color;
		}
	}
	DrawTitle(width, height);
	wl_surface_set_buffer_scale(fSurface, scale);
	wl_surface_attach(fSurface, fBuffer->Handle(), 0, 0);
	wl_surface_damage_buffer(fSurface, 0, 0, width, height);
	wl_surface_commit(fSurface);
}

// Centred on the bar, or on the room left of the close box when the bar's
// centre would put it under the box; clipped there when even that is short.
void WaylandTitleBar::DrawTitle(int32 width, int32 height)
{
	if (fTitle.Length() == 0)
		return;
	const int32 scale = fScale;
	const float size = kTitleSize * float(scale);
	const int32 textWidth = int32(fDisplay.Text().width(fTitle.String(), size) + 0.5f);
	const int32 margin = (kBoxInset + kBoxSide + kBoxInset) * scale;
	const int32 left = std::max((width - textWidth) / 2, margin);
	// The text never reaches the close box: it is drawn into a strip that ends before it.
	const int32 end = width - margin;
	if (left >= end)
		return;
	std::vector<uint32> strip(size_t(end) * size_t(height));
	for (int32 y = 0; y < height; y++)
		std::copy_n(fBuffer->Pixels() + size_t(y) * size_t(width), end,
					strip.data() + size_t(y) * size_t(end));
	fDisplay.Text().draw(strip.data(), end, height, left, kTitleBaseline * scale, fTitle.String(),
						 size, kTitle);
	for (int32 y = 0; y < height; y++)
		std::copy_n(strip.data() + size_t(y) * size_t(end), end,
					fBuffer->Pixels() + size_t(y) * size_t(width));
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

// Where the compositor draws its menu for windows it decorates: the menu is
// relative to the content's surface, which the bar sits above.
void WaylandTitleBar::OnSecondaryPress(double x, double y, uint32 serial)
{
	if (fWindow.Toplevel() == nullptr || fDisplay.Seat() == nullptr)
		return;
	xdg_toplevel_show_window_menu(fWindow.Toplevel(), fDisplay.Seat(), serial, int32(x),
								  int32(y) - kHeight);
}

} // namespace host::wayland
