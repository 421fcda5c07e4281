// A pick from the X screen, and the display's entry points for picks.

#include "host/x11/X11Pick.h"

#include "host/MouseButtons.h"
#include "host/portal/PortalPick.h"
#include "host/x11/X11Display.h"
#include "host/x11/X11Window.h"
#include "support/KitAssert.h"

#include <Catalog.h>

#include <X11/cursorfont.h>
#include <X11/keysym.h>

#include <cstdio>

namespace host::x11 {

namespace {

// A look a frame is as often as anyone can see one.
constexpr std::chrono::milliseconds kLookInterval{16};
// Another client's grab (a menu closing, a key held) is given this long to
// end, asked again this often.
constexpr std::chrono::milliseconds kGrabPatience{500};
// Within the 500 ms of patience this makes for about twenty tries.
constexpr std::chrono::milliseconds kGrabRetry{25};

// Gives -1 for a root that is no screen's, None included; Look() tests for that before it indexes
// any screen.
int ScreenOf(::Display* display, ::Window root)
{
	for (int i = 0; i < ScreenCount(display); i++) {
		if (RootWindow(display, i) == root)
			return i;
	}
	return -1;
}

} // namespace

Pick::Pick(::Display* display, int scale, const HostJobs& jobs)
	: fX(display), fJobs(jobs), fLoupe(display, scale)
{
	// One TrueColor screen is enough to offer picks; Look() checks the visual again for the screen
	// the pointer is on.
	for (int i = 0; i < ScreenCount(fX) && !fAvailable; i++)
		fAvailable = DefaultVisual(fX, i)->c_class == TrueColor;
}

Pick::~Pick()
{
	if (fCursor != None)
		XFreeCursor(fX, fCursor);
}

void Pick::Start(PickSink* sink, ::Window keysTo)
{
	KIT_ASSERT(fJobs.OnThread() && "host thread only");
	// A second start leaves the running pick as it is, and the new sink hears nothing.
	if (Running())
		return;
	if (!Available()) {
		sink->PickFailed(B_TRANSLATE_MARK("The screen's colors cannot be read in its visual."));
		return;
	}
	fSink = sink;
	fKeysTo = keysTo;
	fPressed = false;
	fHaveLook = false;
	// Set before the first try: should that fail for good, Stop() sees that no grab is held and
	// releases none.
	fGrabbing = true;
	fGrabGiveUp = Clock::now() + kGrabPatience;
	TryGrab();
}

void Pick::TryGrab()
{
	::Window root = None, child = None;
	int x = 0, y = 0, windowX, windowY;
	unsigned int state = 0;
	// Yields the root the pointer is really on, whichever root was asked, with x and y relative to
	// it.
	XQueryPointer(fX, DefaultRootWindow(fX), &root, &child, &x, &y, &windowX, &windowY, &state);
	const char* refused = Grab(root);
	if (refused == nullptr) {
		// Cleared before the calls below, as Look() does nothing while a grab is awaited.
		fGrabbing = false;
		fMonitors.clear();
		// Indexed by screen number, as MonitorAt() reads it.
		for (int i = 0; i < ScreenCount(fX); i++)
			fMonitors.push_back(MonitorsOf(fX, RootWindow(fX, i)));
		Motion(root, x, y);
		// Motion() may put its look off when an earlier pick looked less than a frame ago; this
		// one shows a color at once.
		Look();
		return;
	}
	fNextGrab = Clock::now() + kGrabRetry;
	// A try failing at 490 ms would be repeated at 515, past the limit of 500, so the pick gives
	// up now with the latest reason.
	if (fNextGrab > fGrabGiveUp)
		Fail(refused);
}

// Null once both are held; else what holds the other.
const char* Pick::Grab(::Window root)
{
	if (fCursor == None)
		fCursor = XCreateFontCursor(fX, XC_crosshair);
	const unsigned int mask = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
	// With owner events off, the pointer's events come to the grab even over our own windows.
	if (XGrabPointer(fX, root, False, mask, GrabModeAsync, GrabModeAsync, None, fCursor,
					 CurrentTime) != GrabSuccess)
		return B_TRANSLATE_MARK("Another program holds the pointer and does not let it go.");
	if (XGrabKeyboard(fX, root, False, GrabModeAsync, GrabModeAsync, CurrentTime) != GrabSuccess) {
		// Both grabs or neither: the pointer is not kept from other programs between tries, and
		// Stop() can rely on it.
		XUngrabPointer(fX, CurrentTime);
		XFlush(fX);
		return B_TRANSLATE_MARK("Another program holds the keyboard and does not let it go.");
	}
	return nullptr;
}

void Pick::Cancel()
{
	KIT_ASSERT(fJobs.OnThread() && "host thread only");
	if (Running())
		End(false, fLook);
}

bool Pick::HandleEvent(XEvent& event)
{
	KIT_ASSERT(fJobs.OnThread() && "host thread only");
	if (fLoupe.HandleExpose(event))
		return true;
	// Until the grabs are held, events go on to the program's windows as usual.
	if (!Running() || fGrabbing)
		return false;
	switch (event.type) {
	case MotionNotify:
		// Only the latest of a run of moves matters.
		while (XEventsQueued(fX, QueuedAfterReading) > 0) {
			// Something is queued, so the peek cannot block. A press behind the moves stays in the
			// queue and is handled in its turn.
			XEvent next;
			XPeekEvent(fX, &next);
			if (next.type != MotionNotify)
				break;
			XNextEvent(fX, &event);
		}
		Motion(event.xmotion.root, event.xmotion.x_root, event.xmotion.y_root);
		return true;
	case ButtonPress:
		// The press's own position is looked at without waiting for the frame. fPressed comes last
		// because it stops both calls, which also keeps a second button from changing the color.
		Motion(event.xbutton.root, event.xbutton.x_root, event.xbutton.y_root);
		Look();
		fPressed = true;
		return true;
	case ButtonRelease:
		// The release of a button held since before the pick has no press here and ends nothing.
		// With several buttons down, the last release ends it; without a readable look, nothing
		// counts as picked.
		if (fPressed && !AnyXButtonHeldAfter(event.xbutton.state, event.xbutton.button))
			End(fHaveLook, fLook);
		return true;
	case KeyPress:
		return Key(event.xkey);
	case KeyRelease:
		return true;
	default:
		return false;
	}
}

bool Pick::Key(XKeyEvent& event)
{
	// A shortcut (Ctrl+Q above all) ends the pick and then goes to our
	// window, as it would have without the pick.
	if ((event.state & ControlMask) != 0 && fKeysTo != None) {
		// The grab reported the key on the root; renamed to our window and returned as unhandled,
		// it can be dispatched there, with the grabs already released.
		event.window = fKeysTo;
		End(false, fLook);
		return false;
	}
	switch (XLookupKeysym(&event, 0)) {
	case XK_Escape:
		End(false, fLook);
		break;
	case XK_Return:
	case XK_KP_Enter:
		// Brings the look up to date with the last known position; with a button down it changes
		// nothing and the pressed color is taken.
		Look();
		End(fHaveLook, fLook);
		break;
	case XK_Left:
		// Without a destination window the offset is relative to the pointer. The move comes back
		// as a MotionNotify, which brings the new look.
		XWarpPointer(fX, None, None, 0, 0, 0, 0, -1, 0);
		break;
	case XK_Right:
		XWarpPointer(fX, None, None, 0, 0, 0, 0, 1, 0);
		break;
	case XK_Up:
		XWarpPointer(fX, None, None, 0, 0, 0, 0, 0, -1);
		break;
	case XK_Down:
		XWarpPointer(fX, None, None, 0, 0, 0, 0, 0, 1);
		break;
	default:
		break;
	}
	return true;
}

void Pick::Motion(::Window root, int x, int y)
{
	// Once a press took the color, the pointer no longer changes it.
	if (fPressed)
		return;
	fRoot = root;
	fPointerX = x;
	fPointerY = y;
	fLookDue = true;
	// Looks at once if a frame has passed; otherwise fLookDue makes TimeoutMs() wake the host for
	// it.
	if (TimeoutMs() == 0)
		Look();
}

// Follows poll(): -1 waits without limit, 0 is due now. A move 6 ms after the last look gives 10.
int Pick::TimeoutMs() const
{
	KIT_ASSERT(fJobs.OnThread() && "host thread only");
	if (!Running() || (!fLookDue && !fGrabbing))
		return -1;
	auto left = (fGrabbing ? fNextGrab : fLastLook + kLookInterval) - Clock::now();
	if (left <= left.zero())
		return 0;
	// Rounded up so that 0 only means due: 0.4 ms left gives 1, where cutting off would look too
	// early.
	return int(std::chrono::ceil<std::chrono::milliseconds>(left).count());
}

void Pick::OnTimeout()
{
	KIT_ASSERT(fJobs.OnThread() && "host thread only");
	if (TimeoutMs() != 0)
		return;
	if (fGrabbing)
		TryGrab();
	else
		Look();
}

void Pick::Look()
{
	if (fPressed || fGrabbing)
		return;
	fLookDue = false;
	fLastLook = Clock::now();
	const int screen = ScreenOf(fX, fRoot);
	std::vector<unsigned long> pixels;
	if (screen < 0 || DefaultVisual(fX, screen)->c_class != TrueColor ||
		!Read(screen, fPointerX, fPointerY, &pixels)) {
		// Taking now gives no color, and the next readable look is reported even if its color is
		// the old one.
		fHaveLook = false;
		fLoupe.Hide();
		return;
	}
	const Visual* visual = DefaultVisual(fX, screen);
	const PixelMasks masks{visual->red_mask, visual->green_mask, visual->blue_mask};
	// Of the 11 x 11 values, index 60 is row 5, column 5: the pixel under the pointer.
	const rgb_color look = masks.ColorOf(pixels[pixels.size() / 2]);
	fLoupe.Show(screen, fPointerX, fPointerY, MonitorAt(screen, fPointerX, fPointerY), pixels,
				masks);
	const bool same =
		fHaveLook && look.red == fLook.red && look.green == fLook.green && look.blue == fLook.blue;
	fLook = look;
	fHaveLook = true;
	if (!same)
		fSink->PickLook(look);
}

// Clears the pick and hands back its sink, so that End() and Fail() tell it when Running() is
// already false. Both need a running pick, or the sink is null.
PickSink* Pick::Stop()
{
	fLoupe.Hide();
	if (!fGrabbing) {
		XUngrabPointer(fX, CurrentTime);
		XUngrabKeyboard(fX, CurrentTime);
		XFlush(fX);
	}
	PickSink* sink = fSink;
	fSink = nullptr;
	fKeysTo = None;
	fPressed = false;
	fLookDue = false;
	fGrabbing = false;
	return sink;
}

// Monitors may overlap (one made over an output's with --setmonitor): the
// smallest that holds the point is the one the user sees it on.
Area Pick::MonitorAt(int screen, int x, int y) const
{
	Screen* info = ScreenOfDisplay(fX, screen);
	// The whole screen stands in when no monitor holds the point or RandR listed none.
	Area found{0, 0, WidthOfScreen(info), HeightOfScreen(info)};
	if (size_t(screen) >= fMonitors.size())
		return found;
	for (const Area& monitor : fMonitors[size_t(screen)]) {
		if (monitor.Contains(x, y) &&
			int64(monitor.width) * monitor.height < int64(found.width) * found.height)
			found = monitor;
	}
	return found;
}

void Pick::End(bool picked, rgb_color color)
{
	Stop()->PickEnded(picked, color);
}

void Pick::Fail(const char* reason)
{
	Stop()->PickFailed(reason);
}

// The display's entry points.

bool X11Display::CanPick()
{
	return fPick->Available() || portal::SessionWantsPortal();
}

bool X11Display::StartPick(host::Window* parent, PickSink* sink)
{
	if (!CanPick())
		return false;
	// The window is destroyed on this thread, after jobs posted before.
	const ::Window keysTo = parent != nullptr ? static_cast<X11Window*>(parent)->Xid() : None;
	// The pick starts later on the host thread, so true only means it was asked for; a refusal
	// comes through the sink, which must live until then.
	Post([this, keysTo, sink] {
		if (!portal::SessionWantsPortal()) {
			fPick->Start(sink, keysTo);
			return;
		}
		char handle[32] = "";
		// The portal's form for an X11 parent, the id in hex: 0x3a00007 becomes "x11:3a00007".
		// Without a parent it stays empty.
		if (keysTo != None)
			snprintf(handle, sizeof(handle), "x11:%lx", keysTo);
		fPortal->Start(handle, sink, [this, sink, keysTo] {
			Post([this, sink, keysTo] { fPick->Start(sink, keysTo); });
		});
	});
	return true;
}

void X11Display::CancelPick()
{
	// Either kind may be running; Pick::Cancel() does nothing when its own is not.
	fPortal->Cancel();
	Post([this] { fPick->Cancel(); });
}

} // namespace host::x11
