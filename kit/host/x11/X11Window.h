#ifndef HOST_X11_X11_WINDOW_H
#define HOST_X11_X11_WINDOW_H

// One top-level X window.
// Implements: the requests of a kit window (handed to the host thread):
// creation with every property set in one go, without round trips (names,
// class, pid, machine, protocols, size hints, Motif hints, type,
// transient-for, icon), mapping, title, moves, resizes, activation, pop-up
// grabs; presenting from the copy of its last frame, which also answers
// Expose, with merged damage (the first frame straight from it, later ones
// through the window's image); the content's screen origin as the server has
// it; a window destroyed by another client taken as closed; the device
// scale: the X window is the kit's units times the scale, its position and
// the pointer over it are counted back in units.
// Lacks: resizing by the user (the kit's windows keep their size), frame
// extents.

#include "host/Host.h"
#include "host/x11/X11Surface.h"

#include "gfx/PixelBuffer.h"

#include <X11/Xlib.h>

#include <memory>
#include <mutex>
#include <vector>

namespace host::x11 {

class X11Display;

class X11Window final : public host::Window
{
public:
	X11Window(X11Display& display, const WindowSpec& request, EventSink* sink);
	~X11Window() override;

	// host::Window, any thread.
	void Show() override;
	void Hide() override;
	void SetTitle(const char* title) override;
	void MoveTo(BPoint leftTop) override;
	void ResizeTo(int32 width, int32 height) override;
	void Activate() override;
	void Present(const gfx::PixelBuffer& frame, const gfx::IntRect* rects, int32 count) override;

	// Host thread.
	void Create();
	void Destroy();
	::Window Xid() const { return fXid; }
	EventSink* Sink() const { return fSink; }
	WindowKind Kind() const { return fSpec.kind; }
	bool Mapped() const { return fMapped; }
	bool Active() const { return fActive; }
	// From the moment its grab is asked for until it lets go.
	bool Grabbing() const { return fGrabbed; }
	void OnExpose(const gfx::IntRect& rect);
	void OnConfigure(const XConfigureEvent& event);
	// A root point in units, counted from this window, so that its own device
	// pixels fall into its units whatever its device position.
	BPoint UnitsAt(int32 rootX, int32 rootY) const;
	void OnReparent(::Window parent) { fParent = parent; }
	void OnMapped(bool mapped);
	// Another client destroyed it: the kit hears the close box.
	void OnDestroyed();
	// False when the window already was in that state.
	bool SetActive(bool active);
	void ActivateNow();

private:
	void ReportOrigin(int32 x, int32 y); // device pixels
	void PostFlush();
	void Flush();
	void SendFirstFrame();
	void SetProperties();
	void SetTitleProperties();
	void SetSizeHints();
	void Grab();
	void Ungrab();

	X11Display& fDisplay;
	::Display* fX;
	WindowSpec fSpec;
	EventSink* fSink;

	// Host thread only.
	::Window fXid = 0;
	::Window fParent = 0;
	GC fGC = nullptr;
	std::unique_ptr<Surface> fSurface;
	const int32 fScale;
	int32 fOriginX; // device pixels
	int32 fOriginY;
	bool fMapped = false;
	bool fShown = false;
	bool fGrabbed = false;
	bool fActive = false;

	// Filled by Present on the window's thread, shown by the host thread.
	std::mutex fFrameLock;
	gfx::PixelBuffer fShownFrame;
	std::vector<gfx::IntRect> fDamage;
	bool fFlushPosted = false;
};

} // namespace host::x11

#endif
