// Drag and drop on X11: the entry points the display calls, the atoms, and
// the routing of events to the source and target halves (X11DndParts.h).

#include "host/x11/X11DndParts.h"

#include "host/x11/X11AtomName.h"
#include "support/KitAssert.h"

#include <X11/Xatom.h>

#include <algorithm>
#include <string>

namespace host::x11 {

// Ties the two halves of drag and drop together: the display hands in each event, and HandleEvent
// passes it to the source half for drags begun here or to the target half for drops arriving from
// other programs. Both halves share one atom table, filled once through SetAtoms from the names
// listed here, which has to happen before any event. Each half keeps its own deadline; TimeoutMs
// merges them for the display's poll and OnTimeout passes the expiry back to both.
std::vector<std::string> DndAtoms::Names()
{
	return {"XdndAware",
			"XdndEnter",
			"XdndPosition",
			"XdndStatus",
			"XdndLeave",
			"XdndDrop",
			"XdndFinished",
			"XdndSelection",
			"XdndTypeList",
			"XdndActionCopy",
			"TARGETS",
			"INCR",
			"WM_STATE",
			ProgramAtomName("DROP"),
			"_NET_WM_WINDOW_TYPE",
			"_NET_WM_WINDOW_TYPE_DND",
			"text/uri-list",
			xdnd::kTypeNames[0],
			xdnd::kTypeNames[1],
			xdnd::kTypeNames[2],
			xdnd::kTypeNames[3],
			xdnd::kTypeNames[4]};
}

// Reads the atoms strictly by position: 17 named fields first, then the data types. A name added
// or moved in Names needs the same change here, or every later field gets the wrong atom.
void DndAtoms::Assign(const Atom* atoms)
{
	Atom* fields[] = {&aware,	 &enter,		&position,	 &status,		 &leave,   &drop,
					  &finished, &selection,	&typeList,	 &actionCopy,	 &targets, &incr,
					  &wmState,	 &dropProperty, &windowType, &windowTypeDnd, &uriList};
	for (Atom* field : fields)
		*field = *atoms++;
	for (unsigned long& type : types)
		type = *atoms++;
}

bool DndAtoms::IsXdnd(Atom type) const
{
	return type == enter || type == position || type == status || type == leave || type == drop ||
		   type == finished;
}

int MillisecondsUntil(const DndClock::time_point* deadline)
{
	if (deadline == NULL)
		return -1;
	auto left = *deadline - DndClock::now();
	if (left <= DndClock::duration::zero())
		return 0;
	// Rounded up, so a poll() that returns on time finds the deadline passed.
	return int(std::chrono::ceil<std::chrono::milliseconds>(left).count());
}

void SendXdnd(::Display* display, ::Window to, Atom type, const long l[5])
{
	XEvent event = {};
	event.xclient.type = ClientMessage;
	event.xclient.display = display;
	event.xclient.window = to;
	event.xclient.message_type = type;
	event.xclient.format = 32;
	std::copy(l, l + 5, event.xclient.data.l);
	// With an empty event mask the server delivers the message to the client that created the
	// window, whatever events that client selected.
	XSendEvent(display, to, False, NoEventMask, &event);
	XFlush(display);
}

// Both halves keep a reference to `atoms`, so a later Assign reaches them without further calls.
Dnd::State::State(DndHost& dndHost) : host(dndHost), source(dndHost, atoms), target(dndHost, atoms)
{
}

Dnd::Dnd(DndHost& host) : fState(std::make_unique<State>(host)) {}

std::vector<std::string> Dnd::AtomNames()
{
	return DndAtoms::Names();
}

void Dnd::SetAtoms(const Atom* atoms)
{
	fState->atoms.Assign(atoms);
}

Dnd::~Dnd() = default;

void Dnd::MakeAware(::Window topLevel)
{
	KIT_ASSERT(fState->host.OnHostThread() && "host thread only");
	::Display* display = fState->host.XDisplay();
	// Xlib takes format 32 properties as an array of longs, even where a long has 64 bits.
	long version = xdnd::kVersion;
	XChangeProperty(display, topLevel, fState->atoms.aware, XA_ATOM, 32, PropModeReplace,
					reinterpret_cast<unsigned char*>(&version), 1);
}

void Dnd::StartDrag(SharedOffer offer, const gfx::PixelBuffer& image, BPoint offset)
{
	KIT_ASSERT(fState->host.OnHostThread() && "host thread only");
	fState->source.Start(std::move(offer), image, offset);
}

bool Dnd::HandleEvent(XEvent& event)
{
	KIT_ASSERT(fState->host.OnHostThread() && "host thread only");
	State& s = *fState;
	switch (event.type) {
	case ClientMessage: {
		const XClientMessageEvent& client = event.xclient;
		if (!s.atoms.IsXdnd(client.message_type))
			return false;
		// Anything but 32-bit data is malformed: its longs were never sent.
		if (client.format != 32)
			return true;
		// Status and finished are a target's answers to our own drag; the other messages come from
		// a foreign source.
		if (client.message_type == s.atoms.status)
			s.source.HandleStatus(client);
		else if (client.message_type == s.atoms.finished)
			s.source.HandleFinished(client);
		else
			s.target.HandleClient(client);
		return true;
	}
	case SelectionRequest:
		return s.source.HandleSelectionRequest(event.xselectionrequest);
	case SelectionNotify:
		return s.target.HandleSelectionNotify(event.xselection);
	default:
		// The source half takes pointer and key events only while a drag is running; otherwise
		// false lets the display dispatch them normally.
		return s.source.HandleInput(event);
	}
}

int Dnd::TimeoutMs() const
{
	KIT_ASSERT(fState->host.OnHostThread() && "host thread only");
	int source = MillisecondsUntil(fState->source.Deadline());
	int target = MillisecondsUntil(fState->target.Deadline());
	// -1 must not reach std::min: with -1 and 300 it would pick -1, and poll() would sleep past
	// the deadline.
	if (source < 0)
		return target;
	if (target < 0)
		return source;
	return std::min(source, target);
}

void Dnd::OnTimeout()
{
	KIT_ASSERT(fState->host.OnHostThread() && "host thread only");
	DndClock::time_point now = DndClock::now();
	fState->source.OnTimeout(now);
	fState->target.OnTimeout(now);
}

} // namespace host::x11
