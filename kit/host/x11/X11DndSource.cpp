// Drags we start.
// Implements: the pointer and keyboard grabs (Escape cancels), delivery of the
// offer to our own windows, and XDND version 5 as a source towards other
// programs: XdndEnter with XdndTypeList, XdndPosition paced by XdndStatus,
// XdndDrop only when accepted, the XdndSelection data and TARGETS until
// XdndFinished or a bounded wait.
// Lacks: actions other than copy, the XdndStatus rectangle (we send every
// position), INCR transfers (our data are a few bytes).

#include "host/MouseButtons.h"
#include "host/x11/X11DndParts.h"

#include <InterfaceDefs.h>
#include <OS.h>

#include <X11/Xatom.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstring>

namespace host::x11 {

DndSource::DndSource(DndHost& host, const DndAtoms& atoms) : fHost(host), fAtoms(atoms) {}

::Window DndSource::SourceWindow()
{
	if (fSource == None)
		fSource = XCreateSimpleWindow(fHost.XDisplay(), fHost.Root(), -10, -10, 1, 1, 0, 0, 0);
	return fSource;
}

void DndSource::TakeOffer()
{
	fTypes.clear();
	for (int32 i = 0; i < xdnd::kTypeCount; i++) {
		if (fOffer->Find(xdnd::MimeTypeOf(i)) != NULL)
			fTypes.push_back(fAtoms.types[i]);
	}
}

void DndSource::Start(SharedOffer offer, const gfx::PixelBuffer& image, BPoint offset)
{
	if (offer == NULL || fPhase == Phase::Dragging)
		return;
	// A drop still being settled with a slow peer gives way to the new drag.
	if (fPhase == Phase::AwaitStatus)
		SendLeave();
	End();
	::Display* display = fHost.XDisplay();
	fOffer = std::move(offer);
	fOffset = offset;
	TakeOffer();
	::Window source = SourceWindow();
	XChangeProperty(display, source, fAtoms.typeList, XA_ATOM, 32, PropModeReplace,
					reinterpret_cast<const unsigned char*>(fTypes.data()), int(fTypes.size()));
	XSetSelectionOwner(display, fAtoms.selection, source, fHost.LastEventTime());

	::Window rootReturn, child;
	int rootX = 0, rootY = 0, x, y;
	unsigned int state = 0;
	XQueryPointer(display, fHost.Root(), &rootReturn, &child, &rootX, &rootY, &x, &y, &state);
	fPhase = Phase::Dragging;
	ShowIcon(image, rootX - HotSpotX(), rootY - HotSpotY());
	if (!Grab()) {
		Cancel();
		return;
	}
	// The button may have come up before the drag reached us: it drops where
	// it came up, not where the pointer has gone since. A release not read yet
	// reaches HandleInput as any other.
	if (const XButtonEvent* release = fHost.ReleaseSincePress();
		release != NULL && !AnyXButtonHeld(state)) {
		Drop(release->x_root, release->y_root, release->time);
		return;
	}
	Motion(rootX, rootY, fHost.LastEventTime(), ButtonsFromXState(state));
}

bool DndSource::Grab()
{
	::Display* display = fHost.XDisplay();
	unsigned int mask = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
	int result = XGrabPointer(display, fHost.Root(), False, mask, GrabModeAsync, GrabModeAsync,
							  None, None, CurrentTime);
	if (result != GrabSuccess)
		return false;
	XGrabKeyboard(display, fHost.Root(), False, GrabModeAsync, GrabModeAsync, CurrentTime);
	return true;
}

void DndSource::Release()
{
	::Display* display = fHost.XDisplay();
	XUngrabPointer(display, CurrentTime);
	XUngrabKeyboard(display, CurrentTime);
	HideIcon();
	XFlush(display);
}

bool DndSource::HandleInput(XEvent& event)
{
	if (fPhase != Phase::Dragging)
		return false;
	switch (event.type) {
	case MotionNotify:
		Motion(event.xmotion.x_root, event.xmotion.y_root, event.xmotion.time,
			   ButtonsFromXState(event.xmotion.state));
		return true;
	case ButtonRelease: {
		if (!AnyXButtonHeldAfter(event.xbutton.state, event.xbutton.button))
			Drop(event.xbutton.x_root, event.xbutton.y_root, event.xbutton.time);
		return true;
	}
	case KeyPress:
		if (XLookupKeysym(&event.xkey, 0) == XK_Escape)
			Cancel();
		return true;
	case ButtonPress:
	case KeyRelease:
		return true;
	default:
		return false;
	}
}

void DndSource::Motion(int32 x, int32 y, ::Time time, uint32 buttons)
{
	if (fIcon != None)
		XMoveWindow(fHost.XDisplay(), fIcon, x - HotSpotX(), y - HotSpotY());
	Track(x, y, time);
	fHost.UpdatePointer(UnitsAt(x, y), buttons);
}

int32 DndSource::HotSpotX() const
{
	return int32(fOffset.x) * fHost.Scale();
}

int32 DndSource::HotSpotY() const
{
	return int32(fOffset.y) * fHost.Scale();
}

BPoint DndSource::UnitsAt(int32 x, int32 y)
{
	return fHost.UnitsAt(fTarget.sink != NULL ? fTarget.window : None, x, y);
}

void DndSource::Track(int32 x, int32 y, ::Time time)
{
	fX = x;
	fY = y;
	fTime = time;
	Target target = FindTarget(x, y);
	if (target.window != fTarget.window) {
		SendLeave();
		fTarget = target;
		fAccepted = false;
		fStatusPending = false;
		fPositionPending = false;
		SendEnter();
	}
	if (fTarget.version == 0)
		return;
	// One position at a time: the next goes out when the status comes back.
	if (fStatusPending) {
		fPositionPending = true;
		return;
	}
	SendPosition();
}

void DndSource::Drop(int32 x, int32 y, ::Time time)
{
	if (x != fX || y != fY || fTarget.window == None)
		Track(x, y, time);
	Release();
	fHost.UpdatePointer(UnitsAt(x, y), 0);
	if (fTarget.sink != NULL) {
		DeliverToOurs(x, y);
		End();
		return;
	}
	if (fTarget.version == 0) {
		End();
		return;
	}
	if (fStatusPending) {
		fPhase = Phase::AwaitStatus;
		fDeadline = DndClock::now() + kDndPeerWait;
		fTime = time;
		return;
	}
	if (!fAccepted) {
		SendLeave();
		End();
		return;
	}
	SendDrop(time);
}

void DndSource::Cancel()
{
	Release();
	SendLeave();
	End();
}

void DndSource::End()
{
	fPhase = Phase::Idle;
	fOffer.reset();
	fTarget = Target{};
	fStatusPending = false;
	fPositionPending = false;
	fAccepted = false;
}

void DndSource::DeliverToOurs(int32 x, int32 y)
{
	host::Event event;
	event.type = host::EventType::Drop;
	event.when = system_time();
	event.where = UnitsAt(x, y);
	event.offer = fOffer;
	event.offset = fOffset;
	fTarget.sink->HandleHostEvent(event);
}

void DndSource::SendEnter()
{
	if (fTarget.version == 0)
		return;
	long l[5];
	xdnd::MakeEnter(SourceWindow(), fTypes, l);
	// Below version 5 the version field names the one both sides speak.
	l[1] = (l[1] & ~(0xffL << 24)) | (fTarget.version << 24);
	SendXdnd(fHost.XDisplay(), fTarget.window, fAtoms.enter, l);
}

void DndSource::SendPosition()
{
	long l[5] = {long(SourceWindow()), 0, xdnd::PackPoint(fX, fY), long(fTime),
				 long(fAtoms.actionCopy)};
	SendXdnd(fHost.XDisplay(), fTarget.window, fAtoms.position, l);
	fStatusPending = true;
	fPositionPending = false;
}

void DndSource::SendLeave()
{
	if (fTarget.version == 0)
		return;
	long l[5] = {long(SourceWindow()), 0, 0, 0, 0};
	SendXdnd(fHost.XDisplay(), fTarget.window, fAtoms.leave, l);
}

void DndSource::SendDrop(::Time time)
{
	long l[5] = {long(SourceWindow()), 0, long(time), 0, 0};
	SendXdnd(fHost.XDisplay(), fTarget.window, fAtoms.drop, l);
	fPhase = Phase::AwaitFinished;
	fDeadline = DndClock::now() + kDndPeerWait;
}

void DndSource::HandleStatus(const XClientMessageEvent& event)
{
	bool current = fPhase == Phase::Dragging || fPhase == Phase::AwaitStatus;
	if (!current || fTarget.version == 0 || ::Window(event.data.l[0]) != fTarget.window)
		return;
	fAccepted = xdnd::StatusAccepted(event.data.l);
	fStatusPending = false;
	// A status for an earlier position says nothing of where the button came up.
	if (fPositionPending) {
		SendPosition();
		return;
	}
	if (fPhase == Phase::Dragging)
		return;
	if (fAccepted) {
		SendDrop(fTime);
		return;
	}
	SendLeave();
	End();
}

void DndSource::HandleFinished(const XClientMessageEvent& event)
{
	if (fPhase == Phase::AwaitFinished && ::Window(event.data.l[0]) == fTarget.window)
		End();
}

const DndClock::time_point* DndSource::Deadline() const
{
	bool waiting = fPhase == Phase::AwaitStatus || fPhase == Phase::AwaitFinished;
	return waiting ? &fDeadline : NULL;
}

void DndSource::OnTimeout(DndClock::time_point now)
{
	if (Deadline() == NULL || now < fDeadline)
		return;
	// A target that went quiet before the drop is told we are gone, in case it
	// is only slow; after the drop there is nothing left to tell it.
	if (fPhase == Phase::AwaitStatus)
		SendLeave();
	End();
}

bool DndSource::HandleSelectionRequest(const XSelectionRequestEvent& request)
{
	if (request.selection != fAtoms.selection || fSource == None || request.owner != fSource)
		return false;
	bool served = fPhase != Phase::Idle && Serve(request);
	XEvent reply = {};
	reply.xselection.type = SelectionNotify;
	reply.xselection.display = request.display;
	reply.xselection.requestor = request.requestor;
	reply.xselection.selection = request.selection;
	reply.xselection.target = request.target;
	reply.xselection.property =
		served ? (request.property != None ? request.property : request.target) : None;
	reply.xselection.time = request.time;
	XSendEvent(fHost.XDisplay(), request.requestor, False, NoEventMask, &reply);
	XFlush(fHost.XDisplay());
	return true;
}

bool DndSource::Serve(const XSelectionRequestEvent& request)
{
	::Display* display = fHost.XDisplay();
	// Requests from clients older than ICCCM 2 name no property: use the target.
	Atom property = request.property != None ? request.property : request.target;
	if (request.target == fAtoms.targets) {
		std::vector<unsigned long> targets = {fAtoms.targets};
		targets.insert(targets.end(), fTypes.begin(), fTypes.end());
		XChangeProperty(display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
						reinterpret_cast<const unsigned char*>(targets.data()),
						int(targets.size()));
		return true;
	}
	int32 index = -1;
	for (int32 i = 0; i < xdnd::kTypeCount; i++) {
		if (request.target == fAtoms.types[i])
			index = i;
	}
	bool offered = false;
	for (unsigned long type : fTypes)
		offered = offered || type == request.target;
	if (index < 0 || !offered)
		return false;
	const std::string& bytes = *fOffer->Find(xdnd::MimeTypeOf(index));
	if (index == xdnd::kColor) {
		// Format 16 hands Xlib an array of shorts, which the offer's bytes are.
		short values[4] = {};
		std::memcpy(values, bytes.data(), std::min(bytes.size(), sizeof values));
		XChangeProperty(display, request.requestor, property, request.target, 16, PropModeReplace,
						reinterpret_cast<const unsigned char*>(values), 4);
		return true;
	}
	std::string text = xdnd::EncodeText(index, bytes);
	XChangeProperty(display, request.requestor, property, request.target, 8, PropModeReplace,
					reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
	return true;
}

} // namespace host::x11
