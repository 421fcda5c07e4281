// Another program's end of XDND, in plain Xlib, for the drag and drop scripts.
// It prints one line for each thing it sees so the scripts can grep for them.
//   dnd_peer target X Y [refuse|mute|vanish]
//       a window that takes drops: answers XdndStatus (accepting a color or a
//       text unless `refuse`; never with `mute`; exits on XdndEnter with
//       `vanish`; `slow` answers each position 300 ms late and refuses the
//       left half of the window), and on XdndDrop reads TARGETS and every
//       offered type
//   dnd_peer source X Y color=RRGGBB|text=TEXT... [silent|vanish]
//       a window that starts an XDND drag when pressed; `silent` never answers
//       selection requests, `vanish` exits right after sending XdndDrop
//   dnd_peer offer WINDOW X Y color=RRGGBB|text=TEXT...
//       without the pointer: enters WINDOW, asks about the point X, Y, drops
//       once answered whatever the answer, serves the data and waits for
//       XdndFinished, as a source that ignores a refusal would
//   dnd_peer garbage WINDOW
//       sends malformed and out-of-order XDND messages to WINDOW

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

::Display* gDisplay;
::Window gRoot;

// False makes the server create a missing atom, so comparing against the result works even when no
// other program has used the name yet.
Atom A(const char* name)
{
	return XInternAtom(gDisplay, name, False);
}

std::string Name(Atom atom)
{
	// None is not a valid atom, and asking the server for its name would raise an X error.
	// Messages often carry 0 as the action, so it is handled first.
	if (atom == None)
		return "None";
	char* name = XGetAtomName(gDisplay, atom);
	std::string result = name != NULL ? name : "?";
	if (name != NULL)
		XFree(name);
	return result;
}

// A comma-separated list of atom names.
void AppendName(std::string& names, Atom atom)
{
	if (!names.empty())
		names += ',';
	names += Name(atom);
}

// Xlib's default handler ends the process on an error. This one prints a line instead, so a peer
// survives requests on a window that has gone away. Xlib ignores the returned value.
int IgnoreErrors(::Display*, XErrorEvent* error)
{
	std::printf("x-error code=%d request=%d\n", error->error_code, error->request_code);
	return 0;
}

// The order in which Drop fetches the text types, not a preference: each one that was offered is
// read.
const char* const kTextTypes[] = {"UTF8_STRING", "text/plain;charset=utf-8", "text/plain",
								  "STRING"};

// Waits for the next event at most `ms`; false on timeout.
bool NextEvent(XEvent* event, int ms)
{
	// The deadline is fixed once and the remaining time computed again on each turn, because poll
	// can return before a whole event is there. XPending also flushes queued requests, so nothing
	// stays unsent during the wait.
	auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
	while (XPending(gDisplay) == 0) {
		auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
			end - std::chrono::steady_clock::now());
		if (left.count() <= 0)
			return false;
		pollfd fd = {ConnectionNumber(gDisplay), POLLIN, 0};
		poll(&fd, 1, int(left.count()));
	}
	XNextEvent(gDisplay, event);
	return true;
}

// Sends one client message at once. Xlib takes format 32 data as C longs and puts 32 bits of each
// on the wire. With NoEventMask the server delivers the event to the client that created `to`,
// whatever that client has selected.
void Send(::Window to, Atom type, long l0, long l1, long l2, long l3, long l4, int format = 32)
{
	XEvent event = {};
	event.xclient.type = ClientMessage;
	event.xclient.window = to;
	event.xclient.message_type = type;
	event.xclient.format = format;
	long l[5] = {l0, l1, l2, l3, l4};
	std::memcpy(event.xclient.data.l, l, sizeof l);
	XSendEvent(gDisplay, to, False, NoEventMask, &event);
	XFlush(gDisplay);
}

::Window MakeWindow(int x, int y, int w, int h, const char* title, unsigned long color)
{
	::Window window = XCreateSimpleWindow(gDisplay, gRoot, x, y, w, h, 0, 0, color);
	XStoreName(gDisplay, window, title);
	XSelectInput(gDisplay, window,
				 ButtonPressMask | ButtonReleaseMask | PointerMotionMask | StructureNotifyMask);
	// A format 32 property is passed to Xlib as an array of longs, even where a long has 64 bits,
	// so this must not become an int.
	long version = 5;
	XChangeProperty(gDisplay, window, A("XdndAware"), XA_ATOM, 32, PropModeReplace,
					reinterpret_cast<unsigned char*>(&version), 1);
	XMapRaised(gDisplay, window);
	// The server has handled the requests above before "ready" is printed, so a script that waits
	// for that line can use the window id.
	XSync(gDisplay, False);
	std::printf("ready 0x%lx\n", window);
	return window;
}

// Reads at most 64 atoms. A missing property, or one of another type or format, gives an empty
// list, so callers need no separate error check.
std::vector<Atom> ReadAtoms(::Window window, Atom property)
{
	Atom type;
	int format;
	unsigned long count, after;
	unsigned char* data = NULL;
	std::vector<Atom> atoms;
	if (XGetWindowProperty(gDisplay, window, property, 0, 64, False, XA_ATOM, &type, &format,
						   &count, &after, &data) == Success &&
		type == XA_ATOM && format == 32)
		atoms.assign(reinterpret_cast<Atom*>(data), reinterpret_cast<Atom*>(data) + count);
	if (data != NULL)
		XFree(data);
	return atoms;
}

// Target side -------------------------------------------------------------

struct TargetPeer
{
	::Window window = None;
	// Root x of the window as asked for on the command line; only `slow` uses it, to find the
	// middle.
	int left = 0;
	std::string mode;
	::Window source = None;
	std::vector<Atom> types;
	::Time dropTime = CurrentTime;

	bool Offers(const char* name) const
	{
		for (Atom type : types) {
			if (type == A(name))
				return true;
		}
		return false;
	}

	// Takes over the new source and replaces the type list. When bit 0 is set the types come from
	// the source's XdndTypeList property; otherwise they are in slots 2 to 4, where 0 marks an
	// unused slot.
	void Enter(const XClientMessageEvent& e)
	{
		source = ::Window(e.data.l[0]);
		types.clear();
		if (e.data.l[1] & 1)
			types = ReadAtoms(source, A("XdndTypeList"));
		else {
			for (int i = 2; i < 5; i++) {
				if (e.data.l[i] != 0)
					types.push_back(Atom(e.data.l[i]));
			}
		}
		std::string names;
		for (Atom type : types)
			AppendName(names, type);
		std::printf("enter version=%ld list=%ld types=%s\n", (e.data.l[1] >> 24) & 0xff,
					e.data.l[1] & 1, names.c_str());
		if (mode == "vanish") {
			std::fflush(stdout);
			std::exit(0);
		}
	}

	void Position(const XClientMessageEvent& e)
	{
		// The point is packed with x in the upper and y in the lower 16 bits: 0x01230456 is x 291,
		// y 1110.
		long x = (e.data.l[2] >> 16) & 0xffff, y = e.data.l[2] & 0xffff;
		std::printf("position %ld %ld time=%s action=%s from-source=%d\n", x, y,
					e.data.l[3] != 0 ? "real" : "zero", Name(Atom(e.data.l[4])).c_str(),
					::Window(e.data.l[0]) == source);
		// The position is printed but never answered, which leaves the source waiting for its
		// status.
		if (mode == "mute")
			return;
		bool accept = mode != "refuse" && (Offers("application/x-color") || Offers("UTF8_STRING"));
		if (mode == "slow") {
			usleep(300000);
			// 100 is half the width of the window main creates. With the window at x 50, a pointer
			// at 149 is refused and one at 150 accepted.
			accept = accept && x >= left + 100;
		}
		// Bit 0 accepts; bit 1 asks for further positions even when the pointer stays inside the
		// rectangle, which is left empty here. So 3 accepts and 2 refuses, and a refusal carries
		// no action.
		Send(source, A("XdndStatus"), long(window), accept ? 3 : 2, 0, 0,
			 accept ? long(A("XdndActionCopy")) : 0);
	}

	// Converts XdndSelection to `type` and prints what came.
	void Fetch(Atom type)
	{
		Atom property = A("PEER_DATA");
		XConvertSelection(gDisplay, A("XdndSelection"), type, property, window, dropTime);
		XEvent event;
		// Waits for the owner's SelectionNotify. Other events that arrive meanwhile are dropped,
		// and each of them starts the three seconds anew.
		while (NextEvent(&event, 3000)) {
			if (event.type != SelectionNotify)
				continue;
			// An owner that cannot supply the type answers with the property None.
			if (event.xselection.property == None) {
				std::printf("refused %s\n", Name(type).c_str());
				return;
			}
			Atom actual;
			int format;
			unsigned long count, after;
			unsigned char* data = NULL;
			// The length counts 32-bit units, so up to 4096 bytes are read. True deletes the
			// property once it has been read to its end, which leaves PEER_DATA free for the next
			// Fetch.
			XGetWindowProperty(gDisplay, window, property, 0, 1024, True, AnyPropertyType, &actual,
							   &format, &count, &after, &data);
			Print(type, actual, format, count, data);
			if (data != NULL)
				XFree(data);
			return;
		}
		std::printf("no-answer %s\n", Name(type).c_str());
	}

	void Print(Atom type, Atom actual, int format, unsigned long count, unsigned char* data)
	{
		if (type == A("TARGETS")) {
			std::string names;
			// Atoms are read only from format 32 data; with any other format the loop body never
			// runs and the list prints empty.
			for (unsigned long i = 0; format == 32 && i < count; i++)
				AppendName(names, reinterpret_cast<Atom*>(data)[i]);
			std::printf("targets %s\n", names.c_str());
		} else if (format == 16) {
			std::printf("color %s format=16 items=%lu", Name(actual).c_str(), count);
			for (unsigned long i = 0; i < count; i++)
				std::printf(" %04x", reinterpret_cast<unsigned short*>(data)[i]);
			std::printf("\n");
		} else {
			std::printf("text %s type=%s format=%d [%.*s]\n", Name(type).c_str(),
						Name(actual).c_str(), format, int(count), reinterpret_cast<char*>(data));
		}
	}

	void Drop(const XClientMessageEvent& e)
	{
		// Must be set before the first Fetch, which passes this time on to the selection owner.
		dropTime = ::Time(e.data.l[2]);
		std::printf("drop time=%s from-source=%d\n", dropTime != 0 ? "real" : "zero",
					::Window(e.data.l[0]) == source);
		Fetch(A("TARGETS"));
		if (Offers("application/x-color"))
			Fetch(A("application/x-color"));
		for (const char* name : kTextTypes) {
			if (Offers(name))
				Fetch(A(name));
		}
		// Sent only after all fetches, because a source may stop serving the data once it sees
		// XdndFinished.
		Send(source, A("XdndFinished"), long(window), 1, long(A("XdndActionCopy")), 0, 0);
		std::printf("finished-sent\n");
	}

	int Run()
	{
		XEvent event;
		// Ends when a full minute passes without an event, so a script that forgets the peer does
		// not leave it running.
		while (NextEvent(&event, 60000)) {
			if (event.type != ClientMessage) {
				continue;
			}
			const XClientMessageEvent& e = event.xclient;
			if (e.message_type == A("XdndEnter"))
				Enter(e);
			else if (e.message_type == A("XdndPosition"))
				Position(e);
			else if (e.message_type == A("XdndLeave"))
				std::printf("leave from-source=%d\n", ::Window(e.data.l[0]) == source);
			else if (e.message_type == A("XdndDrop"))
				Drop(e);
		}
		return 0;
	}
};

// Source side -------------------------------------------------------------

struct SourcePeer
{
	::Window window = None;
	std::string mode;
	bool hasColor = false;
	// Red, green, blue and alpha in 16 bits each; alpha starts opaque and Offer leaves it so.
	unsigned short color[4] = {0, 0, 0, 0xffff};
	std::string text;
	std::vector<Atom> types;
	bool dragging = false;
	::Window target = None;
	// A position was sent and not yet answered. While this is set Motion sends no other, so one
	// position at most is under way to a target.
	bool statusPending = false;
	// The pointer moved during that wait; x and y already hold the newest point, to be sent when
	// the status comes.
	bool positionPending = false;
	bool dropPending = false; // the button came up before the last status
	bool accepted = false;
	int x = 0, y = 0;
	::Time time = CurrentTime;

	void Offer(const std::vector<std::string>& items)
	{
		for (const std::string& item : items) {
			if (item.rfind("color=", 0) == 0) {
				unsigned long rgb = std::strtoul(item.c_str() + 6, NULL, 16);
				// Multiplying by 257 repeats the byte in both halves, so 0xff becomes 0xffff. For
				// ff8000 the green step shifts by 8, gets 0x80 and stores 0x8080.
				for (int i = 0; i < 3; i++)
					color[i] = (rgb >> (16 - 8 * i) & 0xff) * 257;
				hasColor = true;
				types.push_back(A("application/x-color"));
			} else if (item.rfind("text=", 0) == 0) {
				// One text is offered under two types, both served from the same bytes. Words
				// without a known prefix, such as the mode, add nothing.
				text = item.substr(5);
				types.push_back(A("UTF8_STRING"));
				types.push_back(A("text/plain"));
			}
		}
	}

	// The top-level under the pointer, then down (through a window manager's
	// frame) to the first window that is XdndAware.
	::Window FindTarget(long* version)
	{
		::Window under = gRoot;
		// Each turn goes one window deeper, to the child that holds the point. The walk ends with
		// None when there is no child or after eight levels, so deep nesting cannot hold it up.
		for (int depth = 0; depth < 8; depth++) {
			int dx, dy;
			::Window child = None;
			XTranslateCoordinates(gDisplay, gRoot, under, x, y, &dx, &dy, &child);
			if (child == None)
				return None;
			under = child;
			std::vector<Atom> aware = ReadAtoms(under, A("XdndAware"));
			*version = aware.empty() ? 0 : long(aware[0]);
			// A window without XdndAware counts as version 0 and the search goes on below it, as
			// with a window manager's frame.
			if (*version >= 3)
				return under;
		}
		return None;
	}

	void SendPosition()
	{
		Send(target, A("XdndPosition"), long(window), 0, (long(x) << 16) | y, long(time),
			 long(A("XdndActionCopy")));
		// The newest point is now on its way, so nothing is held back any more and the next one
		// has to wait for the status.
		statusPending = true;
		positionPending = false;
	}

	void Motion()
	{
		long version = 0;
		::Window found = FindTarget(&version);
		// On a change of target the old window gets XdndLeave before the new one gets XdndEnter,
		// and either may be None.
		if (found != target) {
			if (target != None)
				Send(target, A("XdndLeave"), long(window), 0, 0, 0, 0);
			target = found;
			// Without this reset the first position for the new window would be held back for an
			// answer from the old one.
			statusPending = positionPending = accepted = false;
			if (target != None) {
				// Speaks the lower of both versions. A version 4 target and a color plus text,
				// three types in all, give 4 << 24 with the list bit clear, since the slots below
				// hold them all.
				long flags = (std::min(version, 5L) << 24) | (types.size() > 3 ? 1 : 0);
				Send(target, A("XdndEnter"), long(window), flags,
					 types.size() > 0 ? long(types[0]) : 0, types.size() > 1 ? long(types[1]) : 0,
					 types.size() > 2 ? long(types[2]) : 0);
				std::printf("entered 0x%lx\n", target);
			}
		}
		if (target == None)
			return;
		// Points in between are not queued: only the last x and y are kept, and one position
		// covers them all.
		if (statusPending)
			positionPending = true;
		else
			SendPosition();
	}

	// Drops when the last status accepted, else leaves; true when the peer should now exit.
	bool EndDrag()
	{
		dropPending = false;
		if (accepted) {
			Send(target, A("XdndDrop"), long(window), 0, long(time), 0, 0);
			std::printf("drop-sent\n");
			return mode == "vanish";
		}
		Send(target, A("XdndLeave"), long(window), 0, 0, 0, 0);
		std::printf("no-drop accepted=0 pending=0\n");
		return false;
	}

	void Serve(const XSelectionRequestEvent& r)
	{
		std::printf("request %s\n", Name(r.target).c_str());
		// No SelectionNotify goes out at all, so the requestor runs into its own timeout; a
		// refusal would still be an answer.
		if (mode == "silent")
			return;
		bool ok = true;
		if (r.target == A("TARGETS")) {
			XChangeProperty(gDisplay, r.requestor, r.property, XA_ATOM, 32, PropModeReplace,
							reinterpret_cast<const unsigned char*>(types.data()),
							int(types.size()));
		} else if (r.target == A("application/x-color") && hasColor) {
			XChangeProperty(gDisplay, r.requestor, r.property, r.target, 16, PropModeReplace,
							reinterpret_cast<const unsigned char*>(color), 4);
		} else if ((r.target == A("UTF8_STRING") || r.target == A("text/plain")) && !text.empty()) {
			XChangeProperty(gDisplay, r.requestor, r.property, r.target, 8, PropModeReplace,
							reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
		} else {
			ok = false;
		}
		// The reply goes out after the property is written, because the requestor reads it as soon
		// as the notification arrives. A type that cannot be served is answered with the property
		// None.
		XEvent reply = {};
		reply.xselection.type = SelectionNotify;
		reply.xselection.requestor = r.requestor;
		reply.xselection.selection = r.selection;
		reply.xselection.target = r.target;
		reply.xselection.property = ok ? r.property : None;
		reply.xselection.time = r.time;
		XSendEvent(gDisplay, r.requestor, False, NoEventMask, &reply);
		XFlush(gDisplay);
	}

	int Run()
	{
		XEvent event;
		while (NextEvent(&event, 30000)) {
			switch (event.type) {
			case ButtonPress:
				dragging = true;
				// The list and the ownership of XdndSelection are in place from the press on,
				// before any target can be entered and ask for them.
				XChangeProperty(gDisplay, window, A("XdndTypeList"), XA_ATOM, 32, PropModeReplace,
								reinterpret_cast<const unsigned char*>(types.data()),
								int(types.size()));
				XSetSelectionOwner(gDisplay, A("XdndSelection"), window, event.xbutton.time);
				break;
			case MotionNotify:
				if (!dragging)
					break;
				x = event.xmotion.x_root;
				y = event.xmotion.y_root;
				time = event.xmotion.time;
				Motion();
				break;
			case ButtonRelease:
				if (!dragging)
					break;
				dragging = false;
				time = event.xbutton.time;
				if (target == None) {
					std::printf("no-drop accepted=0 pending=0\n");
					break;
				}
				// Whether the target takes it is known once it answered the last position.
				if (statusPending) {
					// The decision waits for the target. The ClientMessage case below then ends
					// the drag.
					dropPending = true;
					break;
				}
				if (EndDrag())
					return 0;
				break;
			case SelectionRequest:
				Serve(event.xselectionrequest);
				break;
			case ClientMessage: {
				const XClientMessageEvent& e = event.xclient;
				if (e.message_type == A("XdndStatus")) {
					accepted = (e.data.l[1] & 1) != 0;
					std::printf("status accept=%d action=%s l0-is-target=%d\n", accepted,
								Name(Atom(e.data.l[4])).c_str(), ::Window(e.data.l[0]) == target);
					statusPending = false;
					// A held back position goes before a waiting drop, so the drop is judged at
					// the release point. If the pointer moved and the button came up during one
					// wait, the first status sends the position and only the second reaches
					// EndDrag.
					if (positionPending && (dragging || dropPending))
						SendPosition();
					else if (dropPending && EndDrag())
						return 0;
				} else if (e.message_type == A("XdndFinished")) {
					std::printf("finished accepted=%ld action=%s l0-is-target=%d\n",
								e.data.l[1] & 1, Name(Atom(e.data.l[2])).c_str(),
								::Window(e.data.l[0]) == target);
					return 0;
				}
				break;
			}
			}
		}
		std::printf("timeout\n");
		return 1;
	}
};

// Offer -------------------------------------------------------------------

int Offer(::Window to, int x, int y, const std::vector<std::string>& items)
{
	SourcePeer peer;
	// Never mapped: the window only owns the selection and gives the target an address for its
	// answers.
	peer.window = XCreateSimpleWindow(gDisplay, gRoot, 0, 0, 1, 1, 0, 0, 0);
	peer.target = to;
	peer.x = x;
	peer.y = y;
	peer.Offer(items);
	// The enter message below sets the list bit and leaves its type slots empty, so the target can
	// learn the types only from this property. It has to be written first.
	XChangeProperty(gDisplay, peer.window, A("XdndTypeList"), XA_ATOM, 32, PropModeReplace,
					reinterpret_cast<const unsigned char*>(peer.types.data()),
					int(peer.types.size()));
	XSetSelectionOwner(gDisplay, A("XdndSelection"), peer.window, CurrentTime);
	Send(to, A("XdndEnter"), long(peer.window), (5L << 24) | 1, 0, 0, 0);
	peer.SendPosition();
	XEvent event;
	while (NextEvent(&event, 10000)) {
		if (event.type == SelectionRequest) {
			peer.Serve(event.xselectionrequest);
			continue;
		}
		if (event.type != ClientMessage)
			continue;
		const XClientMessageEvent& e = event.xclient;
		// Clearing statusPending lets only the first status send the drop; later ones are ignored.
		if (e.message_type == A("XdndStatus") && peer.statusPending) {
			std::printf("status accept=%ld action=%s\n", e.data.l[1] & 1,
						Name(Atom(e.data.l[4])).c_str());
			peer.statusPending = false;
			Send(to, A("XdndDrop"), long(peer.window), 0, CurrentTime, 0, 0);
		} else if (e.message_type == A("XdndFinished")) {
			std::printf("finished accepted=%ld action=%s\n", e.data.l[1] & 1,
						Name(Atom(e.data.l[2])).c_str());
			return 0;
		}
	}
	std::printf("timeout\n");
	return 1;
}

// Garbage -----------------------------------------------------------------

int Garbage(::Window to)
{
	::Window own = XCreateSimpleWindow(gDisplay, gRoot, 0, 0, 1, 1, 0, 0, 0);
	::Window gone = XCreateSimpleWindow(gDisplay, gRoot, 0, 0, 1, 1, 0, 0, 0);
	// Keeps an id that no longer names a window, so reading its properties or writing to it raises
	// an X error in whoever tries.
	XDestroyWindow(gDisplay, gone);
	// A type list of the wrong type and format, and one far longer than any.
	XChangeProperty(gDisplay, own, A("XdndTypeList"), XA_STRING, 8, PropModeReplace,
					reinterpret_cast<const unsigned char*>("application/x-color"), 19);
	std::vector<Atom> many(5000, A("application/x-color"));
	Atom color = A("application/x-color");
	long v5 = 5L << 24;

	// The fields are those of a valid enter, but the message is declared as format 8 instead of
	// 32.
	Send(to, A("XdndEnter"), long(own), v5, long(color), 0, 0, 8);
	Send(to, A("XdndPosition"), long(own), 0, (100L << 16) | 100, 1, 0);
	Send(to, A("XdndDrop"), long(own), 0, 1, 0, 0);
	// Answers that belong to a source's side of a drag, naming the receiver itself as the target.
	Send(to, A("XdndStatus"), long(to), 1, 0, 0, 0);
	Send(to, A("XdndFinished"), long(to), 1, 0, 0, 0);
	// The list bit sends the receiver to the string property set above, where it expects atoms.
	Send(to, A("XdndEnter"), long(own), v5 | 1, 0, 0, 0);
	Send(to, A("XdndEnter"), long(own), 0xffL << 24, -1, -1, -1);
	Send(to, A("XdndEnter"), 0, v5, long(color), 0, 0);
	Send(to, A("XdndPosition"), long(own), -1, -1, -1, -1);
	// Replaces the string property with 5000 valid atoms before the next enter refers to it.
	XChangeProperty(gDisplay, own, A("XdndTypeList"), XA_ATOM, 32, PropModeReplace,
					reinterpret_cast<const unsigned char*>(many.data()), int(many.size()));
	Send(to, A("XdndEnter"), long(own), v5 | 1, 0, 0, 0);
	Send(to, A("XdndPosition"), long(own), 0, -1, 0, 0);
	// Accepted, then the drop's data never come: nobody owns XdndSelection here.
	Send(to, A("XdndDrop"), long(own), 0, 0, 0, 0);
	// A source that no longer exists, through a whole drag.
	Send(to, A("XdndEnter"), long(gone), v5 | 1, long(color), 0, 0);
	Send(to, A("XdndPosition"), long(gone), 0, (10L << 16) | 10, 1, long(A("XdndActionCopy")));
	Send(to, A("XdndDrop"), long(gone), 0, 1, 0, 0);
	Send(to, A("XdndLeave"), long(gone), 0, 0, 0, 0);
	// Makes the server process all the messages before the connection closes and `own` disappears
	// with it.
	XSync(gDisplay, False);
	std::printf("sent\n");
	return 0;
}

} // namespace

int main(int argc, char** argv)
{
	// Line buffering makes each line visible to a script at once, even when stdout is a pipe or a
	// file.
	std::setvbuf(stdout, NULL, _IOLBF, 0);
	gDisplay = XOpenDisplay(NULL);
	if (gDisplay == NULL || argc < 3) {
		std::fprintf(stderr, "usage: dnd_peer target|source|offer|garbage ...\n");
		return 2;
	}
	XSetErrorHandler(IgnoreErrors);
	gRoot = DefaultRootWindow(gDisplay);
	std::string mode = argv[1];
	// Base 0 accepts the 0x form in which MakeWindow prints a window id.
	if (mode == "garbage")
		return Garbage(std::strtoul(argv[2], NULL, 0));
	if (mode == "offer" && argc >= 6)
		return Offer(std::strtoul(argv[2], NULL, 0), std::atoi(argv[3]), std::atoi(argv[4]),
					 std::vector<std::string>(argv + 5, argv + argc));
	if (argc < 4)
		return 2;
	int x = std::atoi(argv[2]), y = std::atoi(argv[3]);
	std::vector<std::string> rest(argv + 4, argv + argc);
	// The last word is the option only when it has no "=": in "color=ff8000 vanish" it is vanish,
	// while "color=ff8000" alone leaves it empty.
	std::string option =
		!rest.empty() && rest.back().find('=') == std::string::npos ? rest.back() : "";
	if (mode == "target") {
		TargetPeer peer;
		peer.window = MakeWindow(x, y, 200, 150, "dnd target", 0x808080);
		peer.left = x;
		peer.mode = option;
		return peer.Run();
	}
	if (mode == "source") {
		SourcePeer peer;
		peer.window = MakeWindow(x, y, 100, 100, "dnd source", 0x4040c0);
		peer.mode = option;
		peer.Offer(rest);
		return peer.Run();
	}
	return 2;
}
