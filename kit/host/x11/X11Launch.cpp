// Single launch and the display's client messages and selections.
// Implements: a selection per signature on this display owned by the first
// instance (checked and set under a server grab), the request to come forward
// sent to it by later ones, which wait a second for its answer and take the
// claim over from an owner that gives none or dies, the claim kept against
// other programs, the close box, and the routing of selection events.
// Lacks: passing arguments to the running instance.

#include "host/x11/X11Display.h"

#include "host/x11/X11AtomName.h"
#include "host/x11/X11Errors.h"
#include "host/x11/X11Window.h"
#include "storage/AppResources.h"

#include <OS.h>
#include <Roster.h>

#include <X11/Xatom.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace host::x11 {

namespace {

// How long a running instance may take to answer before a new launch takes
// the claim over.
constexpr std::chrono::milliseconds kAnswerWait{1000};

// Inside X11Display, Atom names a method and the Xatom.h macros do not compile.
const ::Atom kCardinal = XA_CARDINAL;

std::string SelectionName(const char* signature)
{
	std::string name = ProgramAtomName("APP_");
	for (const char* c = signature; *c != '\0'; c++) {
		bool plain =
			(*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9');
		name += plain ? *c : '_';
	}
	return name;
}

struct Awaited
{
	::Window owner;
	::Window us;
	::Atom answer;
};

// The owner's answer, or the end of its window.
Bool IsAnswer(::Display*, XEvent* event, XPointer data)
{
	const Awaited& awaited = *reinterpret_cast<const Awaited*>(data);
	if (event->type == DestroyNotify)
		return event->xdestroywindow.window == awaited.owner;
	const XClientMessageEvent& e = event->xclient;
	return event->type == ClientMessage && e.window == awaited.us &&
		   e.message_type == awaited.answer && e.format == 32 &&
		   ::Window(e.data.l[0]) == awaited.owner;
}

void SendClient(::Display* x, ::Window to, ::Atom type, long value)
{
	XEvent event = {};
	event.xclient.type = ClientMessage;
	event.xclient.window = to;
	event.xclient.message_type = type;
	event.xclient.format = 32;
	event.xclient.data.l[0] = value;
	XSendEvent(x, to, False, NoEventMask, &event);
}

} // namespace

bool X11Display::ClaimSingleLaunch(const char* signature)
{
	if ((kit::OwnAppFlags() & B_LAUNCH_MASK) != B_SINGLE_LAUNCH)
		return true;
	std::string name = SelectionName(signature);
	bool first = true;
	Call([&] {
		std::string answer = ProgramAtomName("ANSWER");
		char* names[] = {name.data(), answer.data()};
		::Atom atoms[2];
		XInternAtoms(fX, names, 2, False, atoms);
		fLaunchSelection = atoms[0];
		fLaunchAnswer = atoms[1];
		// Marks our window as an instance's, so a claim taken over from us
		// deliberately is not taken back.
		long pid = long(getpid());
		XChangeProperty(fX, fUtility, fLaunchSelection, kCardinal, 32, PropModeReplace,
						reinterpret_cast<unsigned char*>(&pid), 1);
		::Window unanswered = None;
		for (;;) {
			::Window owner = OwnerOrClaim(unanswered);
			if (owner == None)
				return;
			if (AskToComeForward(owner)) {
				first = false;
				return;
			}
			unanswered = owner;
		}
	});
	return first;
}

::Window X11Display::OwnerOrClaim(::Window unanswered)
{
	// Two instances starting at once must not both see no owner.
	XGrabServer(fX);
	::Window owner = XGetSelectionOwner(fX, fLaunchSelection);
	if (owner == None || owner == unanswered) {
		XSetSelectionOwner(fX, fLaunchSelection, fUtility, CurrentTime);
		owner = None;
	} else {
		// Should it die before it answers, we hear so at once.
		XSelectInput(fX, owner, StructureNotifyMask);
	}
	XUngrabServer(fX);
	XFlush(fX);
	return owner;
}

bool X11Display::AskToComeForward(::Window owner)
{
	SendClient(fX, owner, fAtoms[kOwnActivate], long(fUtility));
	XFlush(fX);
	Awaited awaited = {owner, fUtility, fLaunchAnswer};
	auto deadline = std::chrono::steady_clock::now() + kAnswerWait;
	bool answered = false;
	for (;;) {
		XEvent event;
		if (XCheckIfEvent(fX, &event, IsAnswer, reinterpret_cast<XPointer>(&awaited))) {
			answered = event.type == ClientMessage;
			break;
		}
		auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline -
																 std::chrono::steady_clock::now());
		if (left.count() <= 0)
			break;
		pollfd fd = {ConnectionNumber(fX), POLLIN, 0};
		poll(&fd, 1, int(left.count()));
	}
	// It may be gone by now.
	ErrorTrap trap(fX);
	XSelectInput(fX, owner, NoEventMask);
	trap.Failed();
	return answered;
}

void X11Display::OnLaunchSelectionClear()
{
	XGrabServer(fX);
	::Window owner = XGetSelectionOwner(fX, fLaunchSelection);
	// Another instance took the claim because we did not answer in time: it
	// keeps it. Anyone else would let a later launch open a second window.
	if (owner == None || !HasLaunchMark(owner))
		XSetSelectionOwner(fX, fLaunchSelection, fUtility, CurrentTime);
	XUngrabServer(fX);
	XFlush(fX);
}

bool X11Display::HasLaunchMark(::Window window)
{
	::Atom type = None;
	int format = 0;
	unsigned long count = 0, after = 0;
	unsigned char* data = nullptr;
	int result = XGetWindowProperty(fX, window, fLaunchSelection, 0, 1, False, kCardinal, &type,
									&format, &count, &after, &data);
	if (data != nullptr)
		XFree(data);
	return result == Success && type == kCardinal && format == 32 && count == 1;
}

void X11Display::ActivateFirstWindow()
{
	if (X11Window* window = LastActiveNormalWindow())
		window->ActivateNow();
}

void X11Display::OnClientMessage(XEvent& xevent)
{
	const XClientMessageEvent& e = xevent.xclient;
	if (e.window == fUtility && e.message_type == fAtoms[kOwnActivate]) {
		::Window launch = e.format == 32 ? ::Window(e.data.l[0]) : None;
		if (launch != None && fLaunchAnswer != None) {
			// The launch may have given up and gone meanwhile.
			ErrorTrap trap(fX);
			SendClient(fX, launch, fLaunchAnswer, long(fUtility));
			trap.Failed();
		}
		ActivateFirstWindow();
		return;
	}
	X11Window* window = WindowOf(e.window);
	if (window == nullptr || e.message_type != fAtoms[kWmProtocols] || e.format != 32)
		return;
	if (::Atom(e.data.l[0]) != fAtoms[kWmDeleteWindow])
		return;
	Event event;
	event.type = EventType::CloseRequested;
	event.when = system_time();
	Deliver(window, event);
}

void X11Display::OnSelectionRequest(XEvent& xevent)
{
	const XSelectionRequestEvent& request = xevent.xselectionrequest;
	if (fClipboard->OnSelectionRequest(request) || fPrimary->OnSelectionRequest(request))
		return;
	// Nothing else we own has content; say so rather than leave the peer waiting.
	XSelectionEvent reply = {};
	reply.type = SelectionNotify;
	reply.requestor = request.requestor;
	reply.selection = request.selection;
	reply.target = request.target;
	reply.property = None;
	reply.time = request.time;
	XSendEvent(fX, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
}

void X11Display::OnSelectionClear(XEvent& xevent)
{
	const XSelectionClearEvent& e = xevent.xselectionclear;
	if (fLaunchSelection != None && e.selection == fLaunchSelection) {
		OnLaunchSelectionClear();
		return;
	}
	if (!fClipboard->OnSelectionClear(e))
		fPrimary->OnSelectionClear(e);
}

void X11Display::OnSelectionNotify(XEvent& xevent)
{
	if (!fClipboard->OnSelectionNotify(xevent.xselection))
		fPrimary->OnSelectionNotify(xevent.xselection);
}

} // namespace host::x11
