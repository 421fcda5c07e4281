#ifndef HOST_X11_X11_DND_H
#define HOST_X11_X11_DND_H

// Drag and drop on X11: drags started by our views (to our own windows, or to
// other programs through XDND version 5 as a source) and XDND drops from other
// programs onto our top-level windows.
// Implements: the drag icon, the pointer and keyboard grabs, target search,
// the source and target halves of XDND 5 with bounded waits.
// Lacks: actions other than copy, drop rectangles (XdndStatus boxes are ignored),
// proxies (XdndProxy).

#include <X11/Xlib.h>

#include <memory>
#include <string>
#include <vector>

#include "gfx/PixelBuffer.h"
#include "host/Host.h"

namespace host::x11 {

// Implemented by the X11 display, used by the drag code; host thread only.
class DndHost
{
public:
	// What "host thread only" asks for; checked in debug builds.
	virtual bool OnHostThread() const = 0;
	virtual ::Display* XDisplay() = 0;
	virtual ::Window Root() = 0;
	virtual host::EventSink* SinkFor(::Window xid) = 0; // our top-level windows, else NULL
	virtual bool TakesDrops(::Window xid) = 0;			// ours and normal: no menu, no alert
	virtual ::Time LastEventTime() = 0;
	virtual void UpdatePointer(BPoint screen, uint32 buttons) = 0;
	// Where and when the buttons last all came up on our windows, if no press
	// has come to them since.
	virtual const XButtonEvent* ReleaseSincePress() = 0;
	// Device pixels per unit, and a root point in units as our window `xid`
	// counts them (any other window: the root's count).
	virtual int32 Scale() = 0;
	virtual BPoint UnitsAt(::Window xid, int32 rootX, int32 rootY) = 0;

protected:
	~DndHost() = default;
};

// Host thread only. The display passes every event to HandleEvent first, adds
// TimeoutMs() to its poll() and calls OnTimeout() when that much time passed.
class Dnd
{
public:
	explicit Dnd(DndHost& host);
	~Dnd();

	// Interned by the display together with its own atoms, before any event:
	// the names, then their atoms in that order.
	static std::vector<std::string> AtomNames();
	void SetAtoms(const Atom* atoms);

	void MakeAware(::Window topLevel); // XdndAware = 5 on each normal window
	void StartDrag(SharedOffer offer, const gfx::PixelBuffer& image, BPoint offset);
	bool HandleEvent(XEvent& event); // first look at every event; true = consumed
	int TimeoutMs() const;			 // -1 = none; for the display's poll()
	void OnTimeout();

private:
	struct State;
	std::unique_ptr<State> fState;
};

} // namespace host::x11

#endif
