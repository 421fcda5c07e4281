// The native pick on wlroots compositors: pictures, overlays, the magnifier.

#include "host/wayland/WaylandScreenPick.h"

#include "host/wayland/WaylandBuffer.h"
#include "host/wayland/WaylandCapture.h"
#include "host/wayland/WaylandDisplay.h"
#include "host/wayland/WaylandInput.h"
#include "support/KitAssert.h"
#include "support/ProgramName.h"

#include <Catalog.h>

#include <wayland-client.h>
#include <wlr-layer-shell-unstable-v1.h>
#include <xkbcommon/xkbcommon-keysyms.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace host::wayland {

namespace {

// Counted from Start, over all stages together: the configures, the wait for the pointer and the
// pictures.
constexpr auto kCaptureBound = std::chrono::seconds(5);
// How long the pictures wait for the pointer to come to an overlay and lose
// its cursor; it may be held by another program's grab.
constexpr auto kPointerBound = std::chrono::milliseconds(300);
// The magnifier's square of device pixels, how many of its own pixels each
// takes at scale 1, its border, and how far it keeps from the pointer; as
// the X11 pick's.
constexpr int32 kSpan = 11;
constexpr int32 kZoom = 10;
constexpr int32 kBorder = 1;
constexpr int32 kGap = 24;
// 11 * 10 + 2 * 1 = 112 units a side.
constexpr int32 kOuter = kSpan * kZoom + 2 * kBorder; // in units

// Beyond the pointer on the axis where it fits before the output's far edge,
// else before it.
int32 Place(int32 pointer, int32 length)
{
	// On an axis of 1920 units a pointer at 1000 ends the magnifier at 1000 + 24 + 112 = 1136, so
	// it starts at 1024. At 1800 the end would be 1936, so it starts at 1800 - 24 - 112 = 1664.
	// Where neither side has room it starts at 0.
	if (pointer + kGap + kOuter <= length)
		return pointer + kGap;
	return std::max(0, pointer - kGap - kOuter);
}

uint32 Argb(rgb_color color)
{
	// Opaque whatever the color's alpha: red 0x12, green 0x34 and blue 0x56 give 0xff123456.
	return 0xff000000u | uint32(color.red) << 16 | uint32(color.green) << 8 | uint32(color.blue);
}

} // namespace

// One output's part in the pick. It is held by unique_ptr, so its address, which the layer's
// listener and fPointerOverlay keep, does not change when fOverlays grows.
struct WaylandScreenPick::Overlay
{
	WaylandScreenPick* pick = nullptr;
	wl_output* output = nullptr;
	// Owned by fCaptures.
	WaylandCapture* capture = nullptr; // once the overlays show
	int32 scale = 1;
	int32 transform = 0;
	// Made in this order, so that they go in reverse.
	WaylandProxy<wl_surface> surface;
	WaylandProxy<zwlr_layer_surface_v1> layer;
	std::unique_ptr<WaylandBuffer> clear; // what the overlay shows: nothing
	int32 width = 0;					  // units, from the configure
	int32 height = 0;
	// Device pixels of the picture to a unit, across and down.
	double across = 1;
	double down = 1;
	WaylandProxy<wl_surface> loupe;
	WaylandProxy<wl_subsurface> loupeChild;
	// Two, so that one can be drawn while the compositor still reads the other.
	std::unique_ptr<WaylandBuffer> loupeBuffers[2];
	bool loupeShown = false;
};

namespace {

void Configure(void* data, zwlr_layer_surface_v1*, uint32 serial, uint32 width, uint32 height)
{
	auto* overlay = static_cast<WaylandScreenPick::Overlay*>(data);
	overlay->pick->OnConfigure(overlay, serial, width, height);
}

void Closed(void* data, zwlr_layer_surface_v1*)
{
	// Unless the pick has ended already, this destroys the overlay, so data must not be used after
	// the call.
	static_cast<WaylandScreenPick::Overlay*>(data)->pick->OnClosed();
}

const zwlr_layer_surface_v1_listener kLayerListener = {Configure, Closed};

} // namespace

WaylandScreenPick::WaylandScreenPick(WaylandDisplay& display, PickSink* sink)
	: fDisplay(display), fSink(sink)
{
}

WaylandScreenPick::~WaylandScreenPick()
{
	TakeDown();
}

// Only sends the first requests and returns; OnConfigure and OnTimeout carry the pick on from
// there.
void WaylandScreenPick::Start()
{
	KIT_ASSERT(fDisplay.OnHostThread() && "host thread only");
	std::vector<wl_output*> outputs = fDisplay.Outputs();
	if (outputs.empty())
		return Fail(B_TRANSLATE_MARK("There is no screen to pick from."));
	fDeadline = std::chrono::steady_clock::now() + kCaptureBound;
	ShowOverlays(outputs);
}

int WaylandScreenPick::TimeoutMs() const
{
	if (fEnded || fReady)
		return -1;
	auto until = fDeadline;
	// While no picture has been asked for, the end of the wait for the pointer counts too, as
	// OnTimeout then has to start the captures.
	if (fCaptures.empty() && fConfigured)
		until = std::min(until, fConfiguredAt + kPointerBound);
	auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
		until - std::chrono::steady_clock::now());
	// The cast cuts the fraction off, so one is added: 12.7 ms left gives 13, and the wait does
	// not end just short of the bound. A bound already passed gives 1, never a negative number,
	// which would mean no timeout.
	return int(std::max<int64_t>(left.count(), 0) + 1);
}

// After each round of events: the overlays show, the pointer comes to one and
// its cursor goes, the pictures come; or the bound passes.
void WaylandScreenPick::OnTimeout()
{
	if (fEnded || fReady)
		return;
	const auto now = std::chrono::steady_clock::now();
	// An empty fCaptures marks the stage before the pictures. Once StartCaptures has filled it,
	// later calls only check, so the captures are started once.
	if (fCaptures.empty() && fConfigured &&
		(fPointerOverlay != nullptr || now >= fConfiguredAt + kPointerBound))
		StartCaptures();
	else if (!fCaptures.empty())
		CheckCaptures();
	// The step above may have ended the pick or made it ready in this very call, so both flags are
	// tested again.
	if (!fEnded && !fReady && now >= fDeadline)
		Fail(B_TRANSLATE_MARK("The compositor did not show the pick within 5 seconds."));
}

// The pictures are taken under the overlays, which show nothing, with the
// pointer's cursor hidden: a compositor that draws the cursor into its
// pictures then has none to draw.
void WaylandScreenPick::StartCaptures()
{
	for (const auto& overlay : fOverlays) {
		fCaptures.push_back(std::make_unique<WaylandCapture>(fDisplay.ScreenCopy(), fDisplay.Shm(),
															 overlay->output));
		// Only lent to the overlay; the unique_ptr keeps the address when fCaptures grows.
		overlay->capture = fCaptures.back().get();
	}
}

void WaylandScreenPick::CheckCaptures()
{
	// Failures are looked for in all captures first, so one ends the pick even while another is
	// still under way. Fail clears fCaptures, so the loop must be left at once.
	for (const auto& capture : fCaptures) {
		if (capture->Progress() == WaylandCapture::State::kFailed)
			return Fail(capture->Failure().c_str());
	}
	for (const auto& capture : fCaptures) {
		if (capture->Progress() != WaylandCapture::State::kReady)
			return;
	}
	// The factors must be set for every overlay before fReady, which lets pointer and keys look up
	// pixels.
	for (const auto& overlay : fOverlays) {
		if (!Measure(*overlay))
			return Fail(B_TRANSLATE_MARK("The screen's picture does not match the screen."));
	}
	fReady = true;
	// With no pointer on an overlay yet, the first look is left to OnPointerEnter.
	if (fPointerOverlay == nullptr)
		return;
	fDisplay.Input().ShowPickCursor(true);
	// Replays the position kept since the pointer came, so the magnifier shows without a further
	// motion.
	OnPointerMotion(fUnitX, fUnitY);
}

void WaylandScreenPick::ShowOverlays(const std::vector<wl_output*>& outputs)
{
	const std::string space = kit::ProgramName() + "-pick";
	for (wl_output* output : outputs) {
		auto overlay = std::make_unique<Overlay>();
		overlay->pick = this;
		overlay->output = output;
		// At least 1, as the magnifier's sizes are multiplied by it and it becomes a buffer scale.
		overlay->scale = std::max<int32>(fDisplay.OutputScale(output), 1);
		overlay->transform = fDisplay.OutputTransform(output);
		overlay->surface.Reset(wl_compositor_create_surface(fDisplay.Compositor()));
		overlay->layer.Reset(zwlr_layer_shell_v1_get_layer_surface(
			fDisplay.LayerShell(), overlay->surface, output, ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY,
			space.c_str()));
		zwlr_layer_surface_v1_add_listener(overlay->layer, &kLayerListener, overlay.get());
		zwlr_layer_surface_v1_set_anchor(overlay->layer, ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP |
															 ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM |
															 ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT |
															 ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT);
		// Size 0 with all four edges anchored leaves the size to the compositor. The exclusive
		// zone of -1 asks for the whole output, not the part that panels leave free.
		zwlr_layer_surface_v1_set_size(overlay->layer, 0, 0);
		zwlr_layer_surface_v1_set_exclusive_zone(overlay->layer, -1);
		zwlr_layer_surface_v1_set_keyboard_interactivity(
			overlay->layer, ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_EXCLUSIVE);
		// This commit has no buffer: it asks for the configure, and a layer surface may get a
		// buffer only after that is acknowledged.
		wl_surface_commit(overlay->surface);
		fOverlays.push_back(std::move(overlay));
	}
}

// The size the compositor gives the overlay must be the picture's, through
// the output's scale and transform, or the pixel under the pointer would be
// another.
bool WaylandScreenPick::Measure(Overlay& overlay)
{
	const int32 shownWidth = overlay.capture->ShownWidth(overlay.transform);
	const int32 shownHeight = overlay.capture->ShownHeight(overlay.transform);
	if (overlay.width <= 0 || overlay.height <= 0 || overlay.width > shownWidth ||
		overlay.height > shownHeight)
		return false;
	// A picture of 2880 x 1800 on an overlay of 1440 x 900 gives 2 and 2, which passes. One of
	// 1920 x 1080 on 1920 x 1040 gives 1 and about 1.038, which is more than 0.01 apart and is
	// refused.
	overlay.across = double(shownWidth) / overlay.width;
	overlay.down = double(shownHeight) / overlay.height;
	return std::fabs(overlay.across - overlay.down) <= 0.01 && overlay.across <= 4;
}

void WaylandScreenPick::OnConfigure(Overlay* overlay, uint32 serial, uint32 width, uint32 height)
{
	if (fEnded)
		return;
	// Must precede the commit below, which answers this configure.
	zwlr_layer_surface_v1_ack_configure(overlay->layer, serial);
	// The upper bound also keeps the casts to int32 exact and the row at no more than 65535 * 4 =
	// 262140 bytes.
	if (width == 0 || height == 0 || width > 65535 || height > 65535)
		return Fail(B_TRANSLATE_MARK("The compositor gave the pick no place on the screen."));
	// A configure with the size unchanged keeps the buffer and only commits again.
	if (overlay->width != int32(width) || overlay->height != int32(height)) {
		overlay->width = int32(width);
		overlay->height = int32(height);
		overlay->clear =
			std::make_unique<WaylandBuffer>(fDisplay.Shm(), overlay->width, overlay->height,
											overlay->width * 4, WL_SHM_FORMAT_ARGB8888);
		if (!overlay->clear->Valid())
			return Fail(B_TRANSLATE_MARK("There is not enough memory for the pick."));
		// A size that changes after the pictures came needs new factors; before that,
		// CheckCaptures measures.
		if (fReady && !Measure(*overlay))
			return Fail(B_TRANSLATE_MARK("The screen's picture does not match the screen."));
	}
	wl_surface_attach(overlay->surface, overlay->clear->Handle(), 0, 0);
	wl_surface_damage_buffer(overlay->surface, 0, 0, overlay->width, overlay->height);
	wl_surface_commit(overlay->surface);
	// clear is null until an overlay's first configure, so the wait for the pointer begins with
	// the last overlay to get its size, and only once.
	if (!fConfigured && std::all_of(fOverlays.begin(), fOverlays.end(),
									[](const auto& each) { return each->clear != nullptr; })) {
		fConfigured = true;
		fConfiguredAt = std::chrono::steady_clock::now();
	}
}

void WaylandScreenPick::OnOutputGone(wl_output* output)
{
	for (const auto& overlay : fOverlays) {
		// OnClosed may clear fOverlays, so the loop is left with it.
		if (overlay->output == output)
			return OnClosed();
	}
}

WaylandScreenPick::Overlay* WaylandScreenPick::OverlayOf(wl_surface* surface) const
{
	for (const auto& overlay : fOverlays) {
		// Only the overlays' own surfaces match; the magnifier's gives null.
		if (overlay->surface == surface)
			return overlay.get();
	}
	return nullptr;
}

bool WaylandScreenPick::OnPointerEnter(wl_surface* surface, double x, double y)
{
	Overlay* overlay = OverlayOf(surface);
	if (overlay == nullptr)
		return fReady;
	// The magnifier is shown on the pointer's output only, so it leaves the old one first.
	if (fPointerOverlay != nullptr && fPointerOverlay != overlay)
		HideLoupe(*fPointerOverlay);
	// Set before the motion, which converts with this overlay's factors.
	fPointerOverlay = overlay;
	OnPointerMotion(x, y);
	return fReady;
}

void WaylandScreenPick::OnPointerMotion(double x, double y)
{
	// Kept even before the pictures are in, for CheckCaptures to replay.
	fUnitX = x;
	fUnitY = y;
	if (fPointerOverlay == nullptr || !fReady)
		return;
	// The pixel that the point lies in: 100.75 units at 2 pixels to a unit is 201.5, so pixel 201.
	MoveTo(int32(std::floor(x * fPointerOverlay->across)),
		   int32(std::floor(y * fPointerOverlay->down)));
}

void WaylandScreenPick::MoveTo(int32 x, int32 y)
{
	const Overlay& overlay = *fPointerOverlay;
	// A picture 1920 wide keeps fX within 0 to 1919, so an arrow key at the edge stays there. The
	// arrow keys leave fUnitX and fUnitY alone, so the next motion starts from the pointer again.
	fX = std::clamp<int32>(x, 0, overlay.capture->ShownWidth(overlay.transform) - 1);
	fY = std::clamp<int32>(y, 0, overlay.capture->ShownHeight(overlay.transform) - 1);
	Look();
}

void WaylandScreenPick::OnPointerButton(bool press)
{
	if (fPointerOverlay == nullptr || !fReady)
		return;
	if (press) {
		fPressed = true;
		// Taken at the press, so moving before the release does not change the color. A release
		// without a press seen here, as of a button already held, is ignored.
		fTaken = ColorAt(*fPointerOverlay, fX, fY);
	} else if (fPressed) {
		End(true);
	}
}

void WaylandScreenPick::OnKey(uint32 keysym)
{
	// Ahead of the test below, so that the pick can be given up before the pictures are in.
	if (keysym == XKB_KEY_Escape)
		return End(false);
	if (fPointerOverlay == nullptr || !fReady)
		return;
	switch (keysym) {
	case XKB_KEY_Return:
	case XKB_KEY_KP_Enter:
		fTaken = ColorAt(*fPointerOverlay, fX, fY);
		return End(true);
	case XKB_KEY_Left:
		return MoveTo(fX - 1, fY);
	case XKB_KEY_Right:
		return MoveTo(fX + 1, fY);
	case XKB_KEY_Up:
		return MoveTo(fX, fY - 1);
	case XKB_KEY_Down:
		return MoveTo(fX, fY + 1);
	default:
		return;
	}
}

rgb_color WaylandScreenPick::ColorAt(const Overlay& overlay, int32 x, int32 y) const
{
	const int32 width = overlay.capture->ShownWidth(overlay.transform);
	const int32 height = overlay.capture->ShownHeight(overlay.transform);
	// Reached by the magnifier near an edge: with fX at 0 its first five columns lie outside and
	// are black.
	if (x < 0 || y < 0 || x >= width || y >= height)
		return rgb_color{0, 0, 0, 255};
	return overlay.capture->At(x, y, overlay.transform);
}

void WaylandScreenPick::Look()
{
	fSink->PickLook(ColorAt(*fPointerOverlay, fX, fY));
	DrawLoupe(*fPointerOverlay);
}

// The magnifier is a child surface of the overlay with no input region, so
// the pointer stays the overlay's; it draws from the picture, never itself.
void WaylandScreenPick::DrawLoupe(Overlay& overlay)
{
	// Sizes in buffer pixels. At scale 2 a cell is 20, the border 2 and the side 224, which the
	// buffer scale brings back to 112 units.
	const int32 scale = overlay.scale;
	const int32 zoom = kZoom * scale;
	const int32 border = kBorder * scale;
	const int32 side = kOuter * scale;
	if (overlay.loupe == nullptr) {
		overlay.loupe.Reset(wl_compositor_create_surface(fDisplay.Compositor()));
		WaylandProxy<wl_region> nothing(wl_compositor_create_region(fDisplay.Compositor()));
		wl_surface_set_input_region(overlay.loupe, nothing);
		// The compositor copied the region with the request, so it can go now.
		nothing.Reset();
		wl_surface_set_buffer_scale(overlay.loupe, scale);
		overlay.loupeChild.Reset(wl_subcompositor_get_subsurface(fDisplay.Subcompositor(),
																 overlay.loupe, overlay.surface));
		// Lets a commit of the magnifier alone take effect, which HideLoupe relies on.
		wl_subsurface_set_desync(overlay.loupeChild);
	}
	WaylandBuffer* buffer = nullptr;
	for (auto& each : overlay.loupeBuffers) {
		if (each == nullptr)
			each = std::make_unique<WaylandBuffer>(fDisplay.Shm(), side, side);
		// A busy buffer may still be read by the compositor and must not be drawn into. The second
		// is made only when the first cannot be used.
		if (each->Valid() && !each->Busy()) {
			buffer = each.get();
			break;
		}
	}
	if (buffer == nullptr)
		return; // the next look draws
	// Each of the 121 colors is looked up once and then enlarged, not looked up again for every
	// pixel.
	uint32 cells[kSpan * kSpan];
	for (int32 row = 0; row < kSpan; row++) {
		for (int32 column = 0; column < kSpan; column++)
			cells[row * kSpan + column] =
				Argb(ColorAt(overlay, fX - kSpan / 2 + column, fY - kSpan / 2 + row));
	}
	// The centre cell's first and last pixel inside the border: 50 and 59 at scale 1.
	const int32 low = (kSpan / 2) * zoom;
	const int32 high = low + zoom - 1;
	uint32* pixels = buffer->Pixels();
	for (int32 y = 0; y < side; y++) {
		for (int32 x = 0; x < side; x++) {
			const int32 cx = x - border;
			const int32 cy = y - border;
			uint32 pixel = 0xff000000u;
			if (cx >= 0 && cy >= 0 && cx < kSpan * zoom && cy < kSpan * zoom) {
				pixel = cells[(cy / zoom) * kSpan + cx / zoom];
				// The centre pixel's frame: black outside, white inside.
				if (cx >= low && cx <= high && cy >= low && cy <= high) {
					// Distance to the cell's nearest side. At scale 1, 0 is the black ring and 1
					// the white one, which leaves 6 x 6 pixels of the color itself.
					const int32 edge = std::min({cx - low, high - cx, cy - low, high - cy});
					if (edge < scale)
						pixel = 0xff000000u;
					else if (edge < 2 * scale)
						pixel = 0xffffffffu;
				}
			}
			pixels[y * side + x] = pixel;
		}
	}
	// Back to units, in which subsurfaces are placed: pixel 201 at 2 to a unit is unit 100.
	const int32 unitX = int32(fX / overlay.across);
	const int32 unitY = int32(fY / overlay.down);
	wl_subsurface_set_position(overlay.loupeChild, Place(unitX, overlay.width),
							   Place(unitY, overlay.height));
	wl_surface_attach(overlay.loupe, buffer->Handle(), 0, 0);
	buffer->SetBusy();
	wl_surface_damage_buffer(overlay.loupe, 0, 0, side, side);
	wl_surface_commit(overlay.loupe);
	wl_surface_commit(overlay.surface); // the position is the parent's state
	overlay.loupeShown = true;
}

void WaylandScreenPick::HideLoupe(Overlay& overlay)
{
	if (!overlay.loupeShown)
		return;
	// A null buffer unmaps the surface; the surface and its buffers stay for the pointer's return.
	wl_surface_attach(overlay.loupe, nullptr, 0, 0);
	wl_surface_commit(overlay.loupe);
	overlay.loupeShown = false;
}

void WaylandScreenPick::End(bool picked)
{
	if (fEnded)
		return;
	TakeDown();
	// Set before the sink is told, so a Cancel from inside that call returns at once.
	fEnded = true;
	fSink->PickEnded(picked, fTaken);
}

void WaylandScreenPick::Fail(const char* reason)
{
	if (fEnded)
		return;
	const std::string why = reason; // the capture that holds it goes
	TakeDown();
	fEnded = true;
	// OnTimeout still reads the pick's flags after this returns, so the sink must not destroy the
	// pick inside the call.
	fSink->PickFailed(why.c_str());
}

void WaylandScreenPick::TakeDown()
{
	// It points into fOverlays, so it is cleared first; the overlays go before the captures they
	// borrow. A second call, as from the destructor after End, finds nothing left.
	fPointerOverlay = nullptr;
	fOverlays.clear();
	fCaptures.clear();
}

} // namespace host::wayland
