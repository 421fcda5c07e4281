// Input and window events of the X11 display.
// Implements: buttons (1 primary, 2 tertiary, 3 secondary) with double-click
// counting, the vertical wheel (buttons 4 and 5, a notch per press), motion
// (compressed, passed on at most every 10 ms), the pointer snapshot and the
// last release (where a drag that starts late drops), keys (all of ours to an
// open pop-up), focus as activation, expose, moves, mapping and
// keyboard mapping changes, the keyboard handed on from a closed alert to the
// alert below it.
// Pointer positions leave here in units, counted from the window the event
// came to.
// Lacks: the horizontal wheel (buttons 6 and 7), extended input devices.

#include "host/x11/X11Display.h"

#include "host/MouseButtons.h"
#include "host/x11/X11Keys.h"
#include "host/x11/X11Window.h"
#include "support/KitAssert.h"

#include <InterfaceDefs.h>
#include <OS.h>

#include <cstdlib>

namespace host::x11 {

namespace {

// Two presses of one button this close in time and space make a double click.
constexpr ::Time kDoubleClickMs = 400;
constexpr int kDoubleClickDistance = 4;

// A pointer that moves every few milliseconds would otherwise wake a window
// that often; the snapshot behind GetMouse still follows every move.
constexpr std::chrono::milliseconds kMotionInterval{10};

Event MakeEvent(EventType type, BPoint where, uint32 buttons, unsigned int state)
{
	Event event;
	event.type = type;
	event.when = system_time();
	event.where = where;
	event.buttons = buttons;
	event.modifiers = TranslateModifiers(state);
	return event;
}

} // namespace

void X11Display::OnButton(XEvent& xevent)
{
	const XButtonEvent& e = xevent.xbutton;
	X11Window* window = WindowOf(e.window);
	if (e.button == Button4 || e.button == Button5) {
		if (e.type == ButtonPress && window != nullptr) {
			Event event = MakeEvent(EventType::MouseWheel, window->UnitsAt(e.x_root, e.y_root),
									ButtonsFromXState(e.state), e.state);
			event.wheelDelta = e.button == Button4 ? -1 : 1;
			Deliver(window, event);
		}
		return;
	}
	uint32 bit = ButtonFromX(e.button);
	if (bit == 0 || window == nullptr)
		return;
	bool press = e.type == ButtonPress;
	uint32 held = press ? ButtonsFromXState(e.state) | bit : ButtonsFromXState(e.state) & ~bit;
	if (press) {
		const int distance = kDoubleClickDistance * fScale;
		bool again = fClick.button == e.button && e.time - fClick.time <= kDoubleClickMs &&
					 abs(e.x_root - fClick.x) <= distance && abs(e.y_root - fClick.y) <= distance;
		fClick = {e.button, e.time, e.x_root, e.y_root, again ? fClick.count + 1 : 1};
	}
	const BPoint where = window->UnitsAt(e.x_root, e.y_root);
	UpdatePointer(where, held);
	fReleasedSincePress = !press && held == 0;
	if (fReleasedSincePress)
		fRelease = e;
	// Click to focus, which a window manager would otherwise do.
	if (press && fWindowManagerKnown && !fWindowManager && !window->Active() &&
		window->Kind() != WindowKind::PopUp)
		XSetInputFocus(fX, window->Xid(), RevertToPointerRoot, e.time);
	Event event =
		MakeEvent(press ? EventType::MouseDown : EventType::MouseUp, where, held, e.state);
	event.clicks = fClick.button == e.button ? fClick.count : 1;
	Deliver(window, event);
}

const XButtonEvent* X11Display::ReleaseSincePress()
{
	KIT_ASSERT(OnHostThread() && "host thread only");
	return fReleasedSincePress ? &fRelease : nullptr;
}

void X11Display::OnMotion(XEvent& xevent)
{
	// Only the latest of a run of moves matters. The loop around has just
	// read what there was: no need to ask the socket again.
	while (XEventsQueued(fX, QueuedAlready) > 0) {
		XEvent next;
		XPeekEvent(fX, &next);
		if (next.type != MotionNotify || next.xmotion.window != xevent.xmotion.window)
			break;
		XNextEvent(fX, &xevent);
	}
	const XMotionEvent& e = xevent.xmotion;
	uint32 held = ButtonsFromXState(e.state);
	const BPoint where = UnitsAt(e.window, e.x_root, e.y_root);
	UpdatePointer(where, held);
	X11Window* window = WindowOf(e.window);
	if (window == nullptr)
		return;
	fHeldMotionWindow = e.window;
	fHeldMotion = MakeEvent(EventType::MouseMoved, where, held, e.state);
	PassDueMotion();
}

void X11Display::PassHeldMotion()
{
	if (fHeldMotionWindow == 0)
		return;
	X11Window* window = WindowOf(fHeldMotionWindow);
	fHeldMotionWindow = 0;
	fMotionPassed = std::chrono::steady_clock::now();
	if (window != nullptr)
		Deliver(window, fHeldMotion);
}

void X11Display::PassDueMotion()
{
	if (HeldMotionTimeoutMs() == 0)
		PassHeldMotion();
}

int X11Display::HeldMotionTimeoutMs() const
{
	if (fHeldMotionWindow == 0)
		return -1;
	auto left = fMotionPassed + kMotionInterval - std::chrono::steady_clock::now();
	if (left <= left.zero())
		return 0;
	return int(std::chrono::ceil<std::chrono::milliseconds>(left).count());
}

void X11Display::OnCrossing(XEvent& xevent)
{
	const XCrossingEvent& e = xevent.xcrossing;
	UpdatePointer(UnitsAt(e.window, e.x_root, e.y_root), ButtonsFromXState(e.state));
}

void X11Display::OnKey(XEvent& xevent)
{
	const XKeyEvent& e = xevent.xkey;
	X11Window* window = WindowOf(e.window);
	if (window == nullptr)
		return;
	// An open pop-up takes every key of ours, also one the server sent to the
	// focus before the pop-up's grab was in place.
	if (X11Window* popUp = GrabbingPopUp())
		window = popUp;
	Event event =
		MakeEvent(e.type == KeyPress ? EventType::KeyDown : EventType::KeyUp,
				  window->UnitsAt(e.x_root, e.y_root), ButtonsFromXState(e.state), e.state);
	event.numBytes = TranslateKey(e, event.bytes, int32(sizeof(event.bytes)));
	event.rawKey = e.keycode;
	if (uint32 code = FunctionKeyCode(e)) {
		event.bytes[0] = B_FUNCTION_KEY;
		event.bytes[1] = '\0';
		event.numBytes = 1;
		event.rawKey = code;
	}
	if (event.numBytes > 0)
		Deliver(window, event);
}

void X11Display::OnFocus(XEvent& xevent)
{
	const XFocusChangeEvent& e = xevent.xfocus;
	// A pop-up's keyboard grab moves the focus for a while only; the window
	// under it stays the active one.
	if (e.mode == NotifyGrab || e.mode == NotifyUngrab || e.detail == NotifyPointer ||
		e.detail == NotifyInferior)
		return;
	X11Window* window = WindowOf(e.window);
	bool active = e.type == FocusIn;
	if (window == nullptr || !window->SetActive(active))
		return;
	if (active && window->Kind() == WindowKind::Normal)
		NoteActive(window);
	Event event;
	event.type = active ? EventType::Activated : EventType::Deactivated;
	event.when = system_time();
	Deliver(window, event);
}

void X11Display::OnExpose(XEvent& xevent)
{
	const XExposeEvent& e = xevent.xexpose;
	if (X11Window* window = WindowOf(e.window))
		window->OnExpose({e.x, e.y, e.x + e.width - 1, e.y + e.height - 1});
}

void X11Display::OnConfigure(XEvent& xevent)
{
	const XConfigureEvent& e = xevent.xconfigure;
	X11Window* window = WindowOf(e.window);
	if (window != nullptr && e.event == e.window)
		window->OnConfigure(e);
}

void X11Display::OnReparent(XEvent& xevent)
{
	const XReparentEvent& e = xevent.xreparent;
	if (X11Window* window = WindowOf(e.window))
		window->OnReparent(e.parent);
}

void X11Display::OnMap(XEvent& xevent)
{
	X11Window* window = WindowOf(xevent.xmap.window);
	if (window == nullptr || xevent.xany.window != xevent.xmap.window)
		return;
	bool mapped = xevent.type == MapNotify;
	window->OnMapped(mapped);
	if (window->Kind() == WindowKind::PopUp)
		return;
	if (!fWindowManagerKnown) {
		fWindowManagerKnown = true;
		fWindowManager = XGetSelectionOwner(fX, fAtoms[kWmS0]) != None;
	}
	if (window->Kind() == WindowKind::Dialog) {
		std::erase(fDialogs, window);
		if (mapped)
			fDialogs.push_back(window);
		else
			HandOnKeyboard();
	}
	// Nobody else moves the keyboard to a new window.
	if (mapped && !fWindowManager)
		XSetInputFocus(fX, window->Xid(), RevertToPointerRoot, CurrentTime);
}

// A window manager hands the keyboard back to the alerts' owner, so only the
// step to an alert below is asked of it.
void X11Display::HandOnKeyboard()
{
	if (!fDialogs.empty()) {
		fDialogs.back()->ActivateNow();
		return;
	}
	X11Window* owner = LastActiveNormalWindow();
	if (!fWindowManager && owner != nullptr && owner->Mapped())
		XSetInputFocus(fX, owner->Xid(), RevertToPointerRoot, CurrentTime);
}

void X11Display::OnMapping(XEvent& xevent)
{
	if (xevent.xmapping.request != MappingPointer)
		XRefreshKeyboardMapping(&xevent.xmapping);
}

} // namespace host::x11
