// The X11 display and its thread.

#include "host/x11/X11Display.h"

#include "host/x11/DesktopScale.h"
#include "host/x11/X11Errors.h"
#include "host/x11/X11Window.h"
#include "support/KitAssert.h"

#include <Catalog.h>
#include <OS.h>

#include <X11/Xutil.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace host::x11 {

namespace {

// LostConnection takes no argument, so it finds the display through this pointer; that allows for
// one X11Display at a time.
X11Display* sDisplay = nullptr;

// The nearer of two poll timeouts, where -1 means none.
int SoonerTimeout(int a, int b)
{
	// -1 and 40 give 40, 30 and 40 give 30, and two times -1 stays -1, which lets poll sleep
	// without limit.
	if (a < 0)
		return b;
	if (b < 0)
		return a;
	return std::min(a, b);
}

void LostConnection()
{
	if (sDisplay != nullptr)
		sDisplay->ConnectionLost();
}

bool FullColor(const Visual* visual, int depth)
{
	return visual->c_class == TrueColor && (depth == 24 || depth == 32);
}

} // namespace

// The order matters: the atoms are needed to read the desktop's scale, the scale for the screen
// frame and the pick, and the utility window for both selections. The host thread starts last, as
// Run uses all of these.
X11Display::X11Display()
{
	fX = XOpenDisplay(nullptr);
	if (fX == nullptr) {
		fprintf(stderr, B_TRANSLATE("%s: cannot open display \"%s\"\n"),
				program_invocation_short_name, XDisplayName(nullptr));
		exit(NoDisplayStatus());
	}
	// Set before the handlers are installed, so that a connection lost during the rest of the
	// constructor finds the display.
	sDisplay = this;
	InstallErrorHandlers(LostConnection);
	fScreen = DefaultScreen(fX);
	fRoot = RootWindow(fX, fScreen);
	fDnd = std::make_unique<Dnd>(*this);
	{
		const std::vector<std::string> dndNames = Dnd::AtomNames();
		std::vector<::Atom> dndAtoms(dndNames.size());
		fAtoms.Intern(fX, dndNames, dndAtoms.data());
		fDnd->SetAtoms(dndAtoms.data());
	}
	const int32 width = DisplayWidth(fX, fScreen);
	const int32 height = DisplayHeight(fX, fScreen);
	fScale = ReadDesktopScale(width, height);
	// BRect's right and bottom edges are inclusive, hence the -1: 1920 pixels at scale 2 are 960
	// units, numbered 0 to 959.
	fScreenFrame = BRect(0, 0, width / fScale - 1, height / fScale - 1);
	ChooseVisual();
	// The kit draws in true color only: on a colormapped visual the window
	// would show black and the pick read nothing. Better said once than shown.
	if (fFormat.visual->c_class != TrueColor) {
		fprintf(stderr, "%s: display \"%s\" has no TrueColor visual; cannot draw colors on it\n",
				program_invocation_short_name, XDisplayString(fX));
		exit(1);
	}

	XSetWindowAttributes attributes = {};
	attributes.override_redirect = True;
	// Property changes on this window arrive as PropertyNotify, whose time NoteTime records.
	attributes.event_mask = PropertyChangeMask;
	// An unmapped window that owns both selections and receives converted text. Neither is tied to
	// a window of the application, which may close at any moment.
	fUtility = XCreateWindow(fX, fRoot, -10, -10, 1, 1, 0, 0, InputOnly, CopyFromParent,
							 CWOverrideRedirect | CWEventMask, &attributes);
	// Builds the Answer for one event type. The sink is looked up when the answer arrives, not
	// when it was asked for, so a window unregistered meanwhile is passed over.
	auto answer = [this](EventType type) {
		return [this, type](::Window xid, SharedOffer offer) {
			Event event;
			event.type = type;
			event.when = system_time();
			event.offer = std::move(offer);
			if (EventSink* sink = SinkFor(xid))
				sink->HandleHostEvent(event);
		};
	};
	// Both selections use the utility window but each has its own property, so conversions running
	// at the same time do not overwrite each other.
	fClipboard =
		std::make_unique<Clipboard>(fX, fUtility, fAtoms, fAtoms[kClipboard], fAtoms[kOwnSelection],
									answer(EventType::ClipboardText), fJobs);
	fPrimary =
		std::make_unique<Clipboard>(fX, fUtility, fAtoms, fAtoms[kPrimary], fAtoms[kOwnPrimary],
									answer(EventType::PrimaryText), fJobs);
	fPick = std::make_unique<Pick>(fX, fScale, fJobs);
	fPortal = std::make_unique<portal::PortalPick>();

	fThread = std::thread([this] { Run(); });
	fJobs.SetThread(fThread.get_id());
}

void X11Display::ChooseVisual()
{
	fFormat.visual = DefaultVisual(fX, fScreen);
	fFormat.depth = DefaultDepth(fX, fScreen);
	fColormap = DefaultColormap(fX, fScreen);
	// A shallower TrueColor default still beats a 32-bit visual, whose
	// alpha a compositing server would take for transparency.
	bool defaultTrueColor = fFormat.visual->c_class == TrueColor;
	// A 24 or 32 bit TrueColor default is kept. A 16 bit TrueColor default gives way to a 24 bit
	// visual only; a colormapped default tries 24, then 32. With no match the default stays, and
	// the constructor decides whether it will do.
	if (!FullColor(fFormat.visual, fFormat.depth)) {
		XVisualInfo info;
		if (XMatchVisualInfo(fX, fScreen, 24, TrueColor, &info) ||
			(!defaultTrueColor && XMatchVisualInfo(fX, fScreen, 32, TrueColor, &info))) {
			fFormat.visual = info.visual;
			fFormat.depth = info.depth;
			// A window whose visual differs from its parent's needs a colormap made for that
			// visual, or its creation fails with BadMatch.
			fColormap = XCreateColormap(fX, fRoot, info.visual, AllocNone);
		}
	}
}

// GTK's order: the environment, then the settings daemon, then the resources.
int32 X11Display::ReadDesktopScale(int32 screenWidth, int32 screenHeight)
{
	std::optional<int32> scale = ScaleFromGdkScale(getenv("GDK_SCALE"));
	if (!scale.has_value())
		scale = ReadXSettingsScale();
	if (!scale.has_value())
		scale = ScaleFromResources(XResourceManagerString(fX));
	return ChooseScale(scale, screenWidth, screenHeight);
}

std::optional<int32> X11Display::ReadXSettingsScale()
{
	::Window owner = XGetSelectionOwner(fX, fAtoms[kXSettingsS0]);
	if (owner == None)
		return std::nullopt;
	// The daemon may be gone by now.
	ErrorTrap trap(fX);
	::Atom type = None;
	int format = 0;
	unsigned long count = 0, after = 0;
	unsigned char* data = nullptr;
	// The length counts 32-bit units, so this reads up to 256 KiB.
	int result = XGetWindowProperty(fX, owner, fAtoms[kXSettingsSettings], 0, 64 * 1024, False,
									AnyPropertyType, &type, &format, &count, &after, &data);
	std::optional<int32> scale;
	if (!trap.Failed() && result == Success && format == 8 && data != nullptr)
		scale = ScaleFromXSettings(data, count);
	if (data != nullptr)
		XFree(data);
	return scale;
}

// Created on first use and kept. X ties a GC to the root and depth of the drawable it was made
// with, so every later drawable must match the first in both.
GC X11Display::SharedGC(::Window drawable)
{
	KIT_ASSERT(OnHostThread() && "host thread only");
	if (fGC != nullptr)
		return fGC;
	XGCValues values = {};
	// Otherwise each XCopyArea with this GC would send back a GraphicsExpose or NoExpose event.
	values.graphics_exposures = False;
	fGC = XCreateGC(fX, drawable, GCGraphicsExposures, &values);
	return fGC;
}

// The loop.

void X11Display::Run()
{
	using Clock = std::chrono::steady_clock;
	// Each turn does all the work at hand and reaches poll only when no job is queued and Xlib
	// holds no event. Every `continue` starts a new turn instead of sleeping on work that is
	// already there.
	for (;;) {
		fJobs.RunQueued();
		HandleEvents();
		PassDueMotion();
		// Looked at once per turn: the handover ends through the manager's answer, handled just
		// above, or through its deadline, which SelectionTimeoutMs makes poll wake up for.
		if (fHandingOver && !fClipboard->HandingOver()) {
			fHandingOver = false;
			FinishShutdown();
		}
		// Sends buffered requests before the sleep; they would otherwise wait in Xlib while their
		// replies are waited for here.
		XFlush(fX);
		HostJobs::Next next = fJobs.WhatNext();
		if (next == HostJobs::Next::kStop)
			break;
		if (next == HostJobs::Next::kRun)
			continue;
		// Flushing may read events into Xlib's queue, where poll cannot see them.
		if (XEventsQueued(fX, QueuedAlready) > 0)
			continue;
		int dndTimeout = fDnd->TimeoutMs();
		// With no timeout, -1 puts this deadline in the past, which is why the check after poll
		// looks at dndTimeout first.
		Clock::time_point dndDeadline = Clock::now() + std::chrono::milliseconds(dndTimeout);
		int timeout = SoonerTimeout(SoonerTimeout(dndTimeout, HeldMotionTimeoutMs()),
									SoonerTimeout(SelectionTimeoutMs(), fPick->TimeoutMs()));
		// The second descriptor lets other threads end the sleep when they queue a job.
		pollfd fds[2] = {{ConnectionNumber(fX), POLLIN, 0}, {fJobs.WakeFd(), POLLIN, 0}};
		poll(fds, 2, timeout);
		if (fds[1].revents & POLLIN)
			fJobs.TakeWake();
		if (dndTimeout >= 0 && Clock::now() >= dndDeadline)
			fDnd->OnTimeout();
		fClipboard->ExpireIfDue();
		fPrimary->ExpireIfDue();
		fPick->OnTimeout();
	}
	// Closed by the thread that used the connection, after its last request.
	XCloseDisplay(fX);
	fJobs.Stop();
}

void X11Display::HandleEvents()
{
	while (XPending(fX) > 0) {
		XEvent event;
		XNextEvent(fX, &event);
		Dispatch(event);
	}
}

const std::array<X11Display::Handler, LASTEvent>& X11Display::Handlers()
{
	// Built once, on first use. Event types without an entry stay null, and Dispatch skips them.
	static const std::array<Handler, LASTEvent> table = [] {
		std::array<Handler, LASTEvent> t{};
		t[ButtonPress] = t[ButtonRelease] = &X11Display::OnButton;
		t[MotionNotify] = &X11Display::OnMotion;
		t[EnterNotify] = t[LeaveNotify] = &X11Display::OnCrossing;
		t[KeyPress] = t[KeyRelease] = &X11Display::OnKey;
		t[FocusIn] = t[FocusOut] = &X11Display::OnFocus;
		t[Expose] = &X11Display::OnExpose;
		t[ConfigureNotify] = &X11Display::OnConfigure;
		t[ReparentNotify] = &X11Display::OnReparent;
		t[MapNotify] = t[UnmapNotify] = &X11Display::OnMap;
		t[DestroyNotify] = &X11Display::OnDestroy;
		t[ClientMessage] = &X11Display::OnClientMessage;
		t[SelectionRequest] = &X11Display::OnSelectionRequest;
		t[SelectionClear] = &X11Display::OnSelectionClear;
		t[SelectionNotify] = &X11Display::OnSelectionNotify;
		t[MappingNotify] = &X11Display::OnMapping;
		return t;
	}();
	return table;
}

void X11Display::Dispatch(XEvent& event)
{
	KIT_ASSERT(OnHostThread() && "host thread only");
	// Noted before any handler runs, so that a selection request made while handling this event
	// carries this event's time.
	NoteTime(event);
	// A held move goes first, so nothing overtakes it.
	if (event.type != MotionNotify)
		PassHeldMotion();
	// The pick and drag and drop see each event before the windows do; true from either ends its
	// handling here.
	if (fPick->HandleEvent(event) || fDnd->HandleEvent(event))
		return;
	// Extension events are numbered above the core ones and would index past the end of the table.
	if (event.type < 0 || event.type >= LASTEvent)
		return;
	Handler handler = Handlers()[size_t(event.type)];
	if (handler != nullptr)
		(this->*handler)(event);
}

// Keeps the latest server time seen in input and property events. The selection calls pass it on,
// since the ICCCM asks for the time of the event behind a request and not CurrentTime.
void X11Display::NoteTime(const XEvent& event)
{
	switch (event.type) {
	case KeyPress:
	case KeyRelease:
		fLastTime = event.xkey.time;
		break;
	case ButtonPress:
	case ButtonRelease:
		fLastTime = event.xbutton.time;
		break;
	case MotionNotify:
		fLastTime = event.xmotion.time;
		break;
	case EnterNotify:
	case LeaveNotify:
		fLastTime = event.xcrossing.time;
		break;
	case PropertyNotify:
		fLastTime = event.xproperty.time;
		break;
	default:
		break;
	}
}

// Windows.

host::Window* X11Display::CreateWindow(const WindowSpec& request, EventSink* sink)
{
	X11Window* window = new X11Window(*this, request, sink);
	// Later requests of the window queue behind this one, so nothing waits.
	Post([this, window] {
		window->Create();
		Register(window);
	});
	return window;
}

void X11Display::Register(X11Window* window)
{
	KIT_ASSERT(OnHostThread() && "host thread only");
	fWindows[window->Xid()] = window;
}

// Drops every pointer this class keeps to the window: the map entry, the dialog list and the last
// active one. It must run while Xid() still gives the key the window was registered under.
void X11Display::Unregister(X11Window* window)
{
	KIT_ASSERT(OnHostThread() && "host thread only");
	fWindows.erase(window->Xid());
	std::erase(fDialogs, window);
	if (fLastActive == window)
		fLastActive = nullptr;
}

// Only another client destroys a window still registered: ours are
// unregistered before they go.
void X11Display::OnDestroy(XEvent& xevent)
{
	const XDestroyWindowEvent& e = xevent.xdestroywindow;
	X11Window* window = WindowOf(e.window);
	// A DestroyNotify can also reach a window on behalf of its child; only the report a window
	// gets about itself counts.
	if (window != nullptr && e.event == e.window)
		window->OnDestroyed();
}

X11Window* X11Display::WindowOf(::Window xid) const
{
	KIT_ASSERT(OnHostThread() && "host thread only");
	auto found = fWindows.find(xid);
	return found != fWindows.end() ? found->second : nullptr;
}

// Null for an id that is not registered, so callers have to check.
EventSink* X11Display::SinkFor(::Window xid)
{
	X11Window* window = WindowOf(xid);
	return window != nullptr ? window->Sink() : nullptr;
}

bool X11Display::TakesDrops(::Window xid)
{
	X11Window* window = WindowOf(xid);
	return window != nullptr && window->Kind() == WindowKind::Normal;
}

X11Window* X11Display::FirstNormalWindow() const
{
	KIT_ASSERT(OnHostThread() && "host thread only");
	// The map is sorted by window id, so this finds the normal window with the lowest id, not the
	// oldest or topmost.
	for (const auto& [xid, window] : fWindows) {
		if (window->Kind() == WindowKind::Normal)
			return window;
	}
	return nullptr;
}

X11Window* X11Display::GrabbingPopUp() const
{
	KIT_ASSERT(OnHostThread() && "host thread only");
	for (const auto& [xid, window] : fWindows) {
		if (window->Kind() == WindowKind::PopUp && window->Grabbing())
			return window;
	}
	return nullptr;
}

X11Window* X11Display::LastActiveNormalWindow() const
{
	KIT_ASSERT(OnHostThread() && "host thread only");
	// Falls back when no window has been active yet, or when Unregister has cleared the last one.
	return fLastActive != nullptr ? fLastActive : FirstNormalWindow();
}

void X11Display::Deliver(X11Window* window, const Event& event)
{
	window->Sink()->HandleHostEvent(event);
}

// The pointer.

void X11Display::GetPointer(BPoint* where, uint32* buttons)
{
	// Position and buttons are read under one lock, as UpdatePointer writes them, so a caller on
	// another thread gets a pair that belongs together.
	std::lock_guard lock(fPointerLock);
	if (where != nullptr)
		*where = fPointer;
	if (buttons != nullptr)
		*buttons = fButtons;
}

BPoint X11Display::UnitsAt(::Window xid, int32 rootX, int32 rootY)
{
	if (X11Window* window = WindowOf(xid))
		return window->UnitsAt(rootX, rootY);
	// Without a window of ours the root position is converted directly, rounding down: at scale 2,
	// -3 becomes -2 and 3 becomes 1.
	return BPoint(ToUnits(rootX, fScale), ToUnits(rootY, fScale));
}

void X11Display::UpdatePointer(BPoint screen, uint32 buttons)
{
	std::lock_guard lock(fPointerLock);
	fPointer = screen;
	fButtons = buttons;
}

// The clipboard and drags.

void X11Display::SetClipboard(const char* text, int32 length)
{
	// A negative length becomes 0 here; cast to size_t it would turn into a huge one. fLastTime is
	// read by the posted job, so only the host thread touches it.
	fClipboard->Set(
		std::string(text, size_t(std::max<int32>(length, 0))),
		[this](std::function<void()> job) { Post(std::move(job)); }, [this] { return fLastTime; });
}

void X11Display::RequestClipboard(host::Window* window)
{
	X11Window* requester = static_cast<X11Window*>(window);
	// Xid() is read inside the job, behind the one that creates the X window, because CreateWindow
	// returns before that has run.
	Post([this, requester] { fClipboard->Request(requester->Xid(), fLastTime); });
}

void X11Display::SetPrimary(const char* text, int32 length)
{
	fPrimary->Set(
		std::string(text, size_t(std::max<int32>(length, 0))),
		[this](std::function<void()> job) { Post(std::move(job)); }, [this] { return fLastTime; });
}

void X11Display::RequestPrimary(host::Window* window)
{
	X11Window* requester = static_cast<X11Window*>(window);
	Post([this, requester] { fPrimary->Request(requester->Xid(), fLastTime); });
}

int X11Display::SelectionTimeoutMs() const
{
	// Only the clipboard adds a handover timeout, since Shutdown hands over that selection and not
	// the primary one.
	return SoonerTimeout(SoonerTimeout(fClipboard->TimeoutMs(), fPrimary->TimeoutMs()),
						 fClipboard->HandoverTimeoutMs());
}

void X11Display::StartDrag(host::Window*, SharedOffer offer, const gfx::PixelBuffer& image,
						   BPoint offset)
{
	// The job keeps its own PixelBuffer, as the caller's reference may be gone by the time it
	// runs.
	gfx::PixelBuffer copy = image;
	Post([this, offer, copy, offset] { fDnd->StartDrag(offer, copy, offset); });
}

// The end.

void X11Display::Shutdown()
{
	// ConnectionLost never returns, so joining its thread would wait forever.
	if (fLost && fThread.joinable()) {
		// The connection broke and the thread stays in Xlib's hands.
		fThread.detach();
		return;
	}
	Post([this] {
		// Walks a copy, so that windows leaving fWindows while they are destroyed do not
		// invalidate the iteration.
		std::map<::Window, X11Window*> windows = fWindows;
		for (auto& [xid, window] : windows)
			window->Destroy();
		// A copied color outlives us where a clipboard manager takes it; the
		// loop goes on serving it until the manager is done or the bound passes.
		fHandingOver =
			fClipboard->StartHandover(fAtoms[kClipboardManager], fAtoms[kSaveTargets], fLastTime);
		if (!fHandingOver)
			FinishShutdown();
	});
	// Returns only after Run has ended, which includes the wait for a clipboard manager.
	if (fThread.joinable())
		fThread.join();
}

void X11Display::FinishShutdown()
{
	// Kept until now because destroying the owner window gives up the selections, and a manager
	// still saving the text would find no owner.
	XDestroyWindow(fX, fUtility);
	fJobs.RequestStop();
}

void X11Display::ConnectionLost()
{
	// Set before the loss is reported, so that a Shutdown following from the report detaches the
	// thread instead of joining it.
	fLost = true;
	fJobs.Stop();
	ReportLost();
	// Xlib ends the process if this returns; the application quits instead
	// and the process ends with main.
	for (;;)
		pause();
}

} // namespace host::x11
