// Single launch and the display's client messages and selections.
// Implements: a selection per signature on this display owned by the first
// instance (checked and set under a server grab), the request to come forward
// sent to it by later ones, the close box, and the routing of selection events.
// Lacks: passing arguments to the running instance.

#include "host/x11/X11Display.h"

#include "app/ProgramName.h"
#include "host/x11/X11Window.h"
#include "storage/AppResources.h"

#include <OS.h>
#include <Roster.h>

#include <string>

namespace host::x11 {

namespace {

std::string SelectionName(const char* signature)
{
	std::string name = kit::ProgramAtomName("APP_");
	for (const char* c = signature; *c != '\0'; c++) {
		bool plain =
			(*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9');
		name += plain ? *c : '_';
	}
	return name;
}

} // namespace

bool X11Display::ClaimSingleLaunch(const char* signature)
{
	if ((kit::OwnAppFlags() & B_LAUNCH_MASK) != B_SINGLE_LAUNCH)
		return true;
	std::string name = SelectionName(signature);
	bool first = true;
	Call([&] {
		fLaunchSelection = XInternAtom(fX, name.c_str(), False);
		// Two instances starting at once must not both see no owner.
		XGrabServer(fX);
		::Window owner = XGetSelectionOwner(fX, fLaunchSelection);
		if (owner == None)
			XSetSelectionOwner(fX, fLaunchSelection, fUtility, CurrentTime);
		XUngrabServer(fX);
		if (owner == None) {
			XFlush(fX);
			return;
		}
		first = false;
		XEvent event = {};
		event.xclient.type = ClientMessage;
		event.xclient.window = owner;
		event.xclient.message_type = fAtoms[kQuelvaActivate];
		event.xclient.format = 32;
		XSendEvent(fX, owner, False, NoEventMask, &event);
		XSync(fX, False);
	});
	return first;
}

void X11Display::ActivateFirstWindow()
{
	if (X11Window* window = LastActiveNormalWindow())
		window->ActivateNow();
}

void X11Display::OnClientMessage(XEvent& xevent)
{
	const XClientMessageEvent& e = xevent.xclient;
	if (e.window == fUtility && e.message_type == fAtoms[kQuelvaActivate]) {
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
	if (fClipboard->OnSelectionRequest(request))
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
	fClipboard->OnSelectionClear(xevent.xselectionclear);
}

void X11Display::OnSelectionNotify(XEvent& xevent)
{
	fClipboard->OnSelectionNotify(xevent.xselection);
}

} // namespace host::x11
