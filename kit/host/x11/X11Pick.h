#ifndef HOST_X11_X11_PICK_H
#define HOST_X11_X11_PICK_H

// Picking a color from the X screen.
// Implements: the pointer and keyboard grabs with a crosshair (asked again for
// half a second while another client holds one, then given up with the
// reason), keys with Ctrl ending the pick and going on to our window,
// a look at the pixels under the pointer at most once a frame, the magnifier
// beside the pointer, a press of any button taking the look under it (its
// release ends the pick), Return taking, Escape giving up, the arrow keys
// moving the pointer a pixel, pixels read from the root of the screen the
// pointer is on in its visual (TrueColor of any depth, through the visual's
// masks), the magnifier kept on the pointer's RandR monitor; on a Wayland session the desktop
// portal first, this pick only when there is no portal on the bus at all. Lacks: visual classes
// other than TrueColor (a screen of another class shows no look and takes nothing), keyboard-only
// picks past the arrow keys.

#include "host/Host.h"
#include "host/HostJobs.h"
#include "host/x11/X11Monitors.h"

#include <X11/Xlib.h>

#include <chrono>
#include <vector>

namespace host::x11 {

// A TrueColor visual's channel masks; converts one of its pixels to 8 bits a channel.
struct PixelMasks
{
	unsigned long red = 0;
	unsigned long green = 0;
	unsigned long blue = 0;

	rgb_color ColorOf(unsigned long pixel) const;
	unsigned long PixelOf(rgb_color color) const;
};

// A rectangle of a screen's pixels in its visual, row by row, root coordinates.
struct Patch
{
	int left = 0;
	int top = 0;
	int width = 0;
	int height = 0;
	std::vector<unsigned long> pixels;

	bool Contains(int x, int y) const
	{
		return x >= left && y >= top && x < left + width && y < top + height;
	}
	unsigned long& At(int x, int y) { return pixels[size_t((y - top) * width + (x - left))]; }
	unsigned long At(int x, int y) const { return pixels[size_t((y - top) * width + (x - left))]; }
};

// Reads `patch`'s rectangle (set before the call) from the screen's root;
// what lies off the screen takes `outside`. False when nothing could be read.
bool ReadPatch(::Display* display, int screen, unsigned long outside, Patch* patch);

// The magnifier: an override-redirect window beside the pointer with the
// pixels around it enlarged and the centre one framed. At a device scale it
// is that much larger, as the program's windows are; it shows the same
// screen pixels.
class Loupe
{
public:
	// The square of screen pixels it shows, and how many of its pixels each
	// takes at scale 1.
	static constexpr int kSpan = 11;
	static constexpr int kZoom = 10;

	Loupe(::Display* display, int scale) : fX(display), fScale(scale) {}
	~Loupe() { Hide(); }

	// `pixels` holds kSpan x kSpan values in the screen's visual, row by row;
	// the loupe stays inside `monitor`, the pointer's.
	void Show(int screen, int pointerX, int pointerY, const Area& monitor,
			  const std::vector<unsigned long>& pixels, const PixelMasks& masks);
	void Hide();
	// Puts back in `patch` what the screen showed where the loupe stands now.
	void Uncover(int screen, Patch* patch) const;
	// True when the event was the loupe's own.
	bool HandleExpose(const XEvent& event);

private:
	void Create(int screen);
	void MoveTo(int x, int y, const PixelMasks& masks);
	void Paint();
	int Zoom() const { return kZoom * fScale; }
	int Size() const { return kSpan * Zoom(); }

	::Display* fX;
	const int fScale;
	::Window fWindow = None;
	int fScreen = -1;
	// Where it stands, border included, and the screen's pixels there from
	// before it came: it never reads itself.
	Patch fUnder;
	XImage* fImage = nullptr;
	GC fGC = nullptr;
};

// Host thread only. The display hands it every event first and adds
// TimeoutMs() to its poll().
class Pick
{
public:
	// `jobs` tells the host thread, for the checks of debug builds.
	Pick(::Display* display, int scale, const HostJobs& jobs);
	~Pick();

	// A screen whose root is TrueColor; any thread (the screens are fixed at connection).
	bool Available() const { return fAvailable; }
	bool Running() const { return fSink != nullptr; }
	// Grabs and starts; the sink hears PickFailed when the grabs cannot be
	// had within half a second (another client holds one). Keys with Ctrl
	// end the pick and go on to `keysTo`, our window.
	void Start(PickSink* sink, ::Window keysTo);
	void Cancel();
	bool HandleEvent(XEvent& event);
	int TimeoutMs() const;
	void OnTimeout();

private:
	using Clock = std::chrono::steady_clock;

	void TryGrab();
	Area MonitorAt(int screen, int x, int y) const;
	const char* Grab(::Window root);
	void Motion(::Window root, int x, int y);
	void Look();
	bool Read(int screen, int x, int y, std::vector<unsigned long>* pixels);
	// False when the key is not the pick's: it goes on to our window.
	bool Key(XKeyEvent& event);
	PickSink* Stop();
	void End(bool picked, rgb_color color);
	void Fail(const char* reason);

	::Display* fX;
	const HostJobs& fJobs;
	bool fAvailable = false;
	Cursor fCursor = None;
	Loupe fLoupe;
	PickSink* fSink = nullptr;
	::Window fKeysTo = None;
	std::vector<std::vector<Area>> fMonitors; // of each screen, as the pick started
	// Waiting for another client to let go of its grab.
	bool fGrabbing = false;
	Clock::time_point fNextGrab;
	Clock::time_point fGrabGiveUp;
	// The pointer's latest place, and whether it waits for its look.
	::Window fRoot = None;
	int fPointerX = 0;
	int fPointerY = 0;
	bool fLookDue = false;
	Clock::time_point fLastLook;
	bool fHaveLook = false;
	rgb_color fLook = {0, 0, 0, 255};
	bool fPressed = false; // the color is taken; the buttons' release ends the pick
};

} // namespace host::x11

#endif
