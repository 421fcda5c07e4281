#ifndef HOST_WAYLAND_WAYLAND_SCREEN_PICK_H
#define HOST_WAYLAND_WAYLAND_SCREEN_PICK_H

// Picking a color from the screen where the compositor offers
// zwlr_screencopy_manager_v1 and zwlr_layer_shell_v1.
// Implements: an overlay layer surface on each output that takes the
// keyboard and shows nothing, one picture of each output under them with the
// pointer's cursor hidden (all bounded to 5 s), then a crosshair; the magnifier (11 x 11 device
// pixels at ten times, the centre framed) beside the pointer on its output, on the side that fits;
// the device pixel under the pointer through the output's scale and
// transform; a press taking the look under it (its release ends the pick),
// Return taking, Escape giving up, the arrow keys moving the point a pixel,
// a key with Ctrl ending the pick and going on to our window; a picture the
// program cannot read, an output that goes away, a refused capture: the
// pick fails with the reason.
// Lacks: outputs that come during the pick; fractional scales (the next
// whole one is what the output reports).

#include "host/Host.h"

#include <chrono>
#include <memory>
#include <vector>

struct wl_output;
struct wl_surface;
struct wl_subsurface;
struct zwlr_layer_surface_v1;

namespace host::wayland {

class WaylandBuffer;
class WaylandCapture;
class WaylandDisplay;

class WaylandScreenPick
{
public:
	WaylandScreenPick(WaylandDisplay& display, PickSink* sink);
	// Takes down what is left without telling the sink.
	~WaylandScreenPick();
	WaylandScreenPick(const WaylandScreenPick&) = delete;
	WaylandScreenPick& operator=(const WaylandScreenPick&) = delete;

	// Host thread, all of it.
	void Start();
	// Ends it with nothing taken unless it ended already.
	void Cancel() { End(false); }
	bool Ended() const { return fEnded; }
	bool Owns(wl_surface* surface) const { return OverlayOf(surface) != nullptr; }
	// Until the overlays show, the time left for the compositor; -1 after.
	int TimeoutMs() const;
	void OnTimeout();

	// True once the pictures are in: the pointer then shows a crosshair, and
	// none before.
	bool OnPointerEnter(wl_surface* surface, double x, double y);
	void OnPointerMotion(double x, double y);
	void OnPointerButton(bool press);
	// A key going down (or repeating), as its keysym.
	void OnKey(uint32 keysym);

	// The overlays' events.
	struct Overlay;
	void OnConfigure(Overlay* overlay, uint32 serial, uint32 width, uint32 height);
	void OnClosed() { Fail("A screen went away during the pick."); }
	void OnOutputGone(wl_output* output);

private:
	void StartCaptures();
	void CheckCaptures();
	void ShowOverlays(const std::vector<wl_output*>& outputs);
	bool Measure(Overlay& overlay);
	Overlay* OverlayOf(wl_surface* surface) const;
	void MoveTo(int32 x, int32 y);
	void Look();
	void DrawLoupe(Overlay& overlay);
	void HideLoupe(Overlay& overlay);
	rgb_color ColorAt(const Overlay& overlay, int32 x, int32 y) const;
	void End(bool picked);
	void Fail(const char* reason);
	void TakeDown();

	WaylandDisplay& fDisplay;
	PickSink* fSink;
	std::vector<std::unique_ptr<WaylandCapture>> fCaptures;
	std::vector<std::unique_ptr<Overlay>> fOverlays;
	std::chrono::steady_clock::time_point fDeadline;
	bool fConfigured = false; // every overlay has its size
	std::chrono::steady_clock::time_point fConfiguredAt;
	bool fReady = false; // the pictures are in and fit the overlays
	bool fEnded = false;
	Overlay* fPointerOverlay = nullptr;
	double fUnitX = 0; // the pointer on its overlay
	double fUnitY = 0;
	// The point in device pixels of the pointer's output as shown.
	int32 fX = 0;
	int32 fY = 0;
	bool fPressed = false;
	rgb_color fTaken = {0, 0, 0, 255};
};

} // namespace host::wayland

#endif
