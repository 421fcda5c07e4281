#ifndef HOST_X11_X11_DND_PARTS_H
#define HOST_X11_X11_DND_PARTS_H

// The two halves behind Dnd: the drags we start (X11DndSource.cpp) and the
// drops other programs make on our windows (X11DndTarget.cpp), plus the
// atoms both use.

#include <X11/Xlib.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "host/x11/X11Dnd.h"
#include "host/x11/XdndData.h"

namespace host::x11 {

using DndClock = std::chrono::steady_clock;

// How long a peer may keep us waiting for a status, the drop data or the end
// of a drop before we give up on it.
constexpr std::chrono::milliseconds kDndPeerWait{5000};

struct DndAtoms
{
	Atom aware, enter, position, status, leave, drop, finished;
	Atom selection, typeList, actionCopy;
	Atom targets, incr, wmState, dropProperty;
	Atom windowType, windowTypeDnd;
	Atom uriList;						   // files dropped from a file manager
	unsigned long types[xdnd::kTypeCount]; // by xdnd::TypeIndex

	// The names to intern, in the order Assign takes their atoms.
	static std::vector<std::string> Names();
	void Assign(const Atom* atoms);
	bool IsXdnd(Atom type) const;
};

// Milliseconds until `deadline` for a poll(), rounded up; -1 when there is none.
int MillisecondsUntil(const DndClock::time_point* deadline);

void SendXdnd(::Display* display, ::Window to, Atom type, const long l[5]);

// A drag we started: the icon, the grabs, the search for the window under the
// pointer, delivery to our own windows and the XDND source protocol.
class DndSource
{
public:
	// Its windows go with the connection: the display may be closed before we are.
	DndSource(DndHost& host, const DndAtoms& atoms);

	void Start(SharedOffer offer, const gfx::PixelBuffer& image, BPoint offset);
	bool HandleInput(XEvent& event);
	void HandleStatus(const XClientMessageEvent& event);
	void HandleFinished(const XClientMessageEvent& event);
	bool HandleSelectionRequest(const XSelectionRequestEvent& request);
	const DndClock::time_point* Deadline() const;
	void OnTimeout(DndClock::time_point now);

private:
	enum class Phase { Idle, Dragging, AwaitStatus, AwaitFinished };
	struct Target
	{
		::Window window = None;
		host::EventSink* sink = NULL; // one of ours
		long version = 0;			  // XDND version; 0 = not a drop target of another program
	};

	void TakeOffer();
	void ShowIcon(const gfx::PixelBuffer& image, int32 x, int32 y);
	void HideIcon();
	bool Grab();
	void Release();
	void Motion(int32 x, int32 y, ::Time time, uint32 buttons);
	void Drop(int32 x, int32 y, ::Time time);
	void Cancel();
	void End();

	Target FindTarget(int32 x, int32 y);
	::Window TopLevelAt(int32 x, int32 y);
	::Window ChildAt(::Window parent, int32 x, int32 y);
	long AwareVersion(::Window window);
	bool HasWmState(::Window window);

	void Track(int32 x, int32 y, ::Time time);
	// The icon's hot spot in its device pixels, and a root point in units.
	int32 HotSpotX() const;
	int32 HotSpotY() const;
	BPoint UnitsAt(int32 x, int32 y);
	void SendEnter();
	void SendPosition();
	void SendLeave();
	void SendDrop(::Time time);
	void DeliverToOurs(int32 x, int32 y);

	bool Serve(const XSelectionRequestEvent& request);
	::Window SourceWindow();

	DndHost& fHost;
	const DndAtoms& fAtoms;
	Phase fPhase = Phase::Idle;
	SharedOffer fOffer;
	BPoint fOffset; // units, as the kit gave it
	::Window fSource = None;
	::Window fIcon = None;
	std::vector<unsigned long> fTypes; // what fOffer holds, by our atoms
	Target fTarget;
	bool fStatusPending = false;
	bool fPositionPending = false;
	bool fAccepted = false;
	int32 fX = 0;
	int32 fY = 0;
	::Time fTime = CurrentTime;
	DndClock::time_point fDeadline;
};

// Drops from other programs onto our top-level windows: the XDND target.
class DndTarget
{
public:
	DndTarget(DndHost& host, const DndAtoms& atoms);

	void HandleClient(const XClientMessageEvent& event);
	bool HandleSelectionNotify(const XSelectionEvent& event);
	const DndClock::time_point* Deadline() const;
	void OnTimeout(DndClock::time_point now);

private:
	enum class Phase { Idle, Hovering, Converting };

	void Enter(const XClientMessageEvent& event);
	void Position(const XClientMessageEvent& event);
	void Leave(const XClientMessageEvent& event);
	void Drop(const XClientMessageEvent& event);
	bool FromCurrentSource(const XClientMessageEvent& event) const;
	void ReadTypeList(::Window source, std::vector<unsigned long>* types);
	SharedOffer ReadDropData();
	void Finish(bool accepted);

	DndHost& fHost;
	const DndAtoms& fAtoms;
	Phase fPhase = Phase::Idle;
	::Window fSource = None;
	::Window fWindow = None; // ours, the one the source addresses
	bool fAccepting = false; // a color or files offered to a window that takes drops
	Atom fWanted = None;	 // the type we convert on the drop
	int32 fX = 0;
	int32 fY = 0;
	DndClock::time_point fDeadline;
};

struct Dnd::State
{
	explicit State(DndHost& dndHost);

	DndHost& host;
	DndAtoms atoms;
	DndSource source;
	DndTarget target;
};

} // namespace host::x11

#endif
