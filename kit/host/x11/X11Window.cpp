// A top-level X window and the requests the kit makes of it.

#include "host/x11/X11Window.h"

#include "gfx/RectSet.h"
#include "host/x11/DesktopScale.h"
#include "host/x11/X11Display.h"
#include "host/x11/X11Icon.h"
#include "support/KitAssert.h"
#include "support/TextEncoding.h"

#include <OS.h>

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <malloc.h>
#include <string>
#include <unistd.h>

namespace host::x11 {

namespace {

// Beyond this many rectangles one bounding box is cheaper to send.
constexpr size_t kMaxDamage = 16;

// _MOTIF_WM_HINTS: flags, functions, decorations, input mode, status.
constexpr long kMotifFunctions = 1 << 0;
constexpr long kMotifDecorations = 1 << 1;
constexpr long kMotifDecorBorder = 1 << 1;
constexpr long kMotifDecorResizeHandle = 1 << 2;
constexpr long kMotifDecorTitle = 1 << 3;
constexpr long kMotifDecorMenu = 1 << 4;
constexpr long kMotifDecorMinimize = 1 << 5;
constexpr long kMotifDecorMaximize = 1 << 6;
constexpr long kMotifFuncResize = 1 << 1;
constexpr long kMotifFuncMove = 1 << 2;
constexpr long kMotifFuncMinimize = 1 << 3;
constexpr long kMotifFuncMaximize = 1 << 4;
constexpr long kMotifFuncClose = 1 << 5;

constexpr long kEventMask = ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask |
							ButtonReleaseMask | PointerMotionMask | EnterWindowMask |
							LeaveWindowMask | FocusChangeMask | StructureNotifyMask;

int32 WidthOf(const BRect& frame, int32 scale)
{
	return std::max<int32>(frame.IntegerWidth() + 1, 1) * scale;
}

int32 HeightOf(const BRect& frame, int32 scale)
{
	return std::max<int32>(frame.IntegerHeight() + 1, 1) * scale;
}

// Moved up and left as far as it must to fit on the screen, but never past the
// screen's top-left corner, so a screen too small still shows that corner.
BPoint PlacedOnScreen(const BRect& frame, const BRect& screen)
{
	float left = std::max(screen.left, std::min(frame.left, screen.right - frame.Width()));
	float top = std::max(screen.top, std::min(frame.top, screen.bottom - frame.Height()));
	return BPoint(left, top);
}

std::string ClassName(const char* name)
{
	std::string result = name;
	if (!result.empty() && result[0] >= 'a' && result[0] <= 'z')
		result[0] = char(result[0] - 'a' + 'A');
	return result;
}

} // namespace

X11Window::X11Window(X11Display& display, const WindowSpec& request, EventSink* sink)
	: fDisplay(display), fX(display.XDisplay()), fSpec(request), fSink(sink),
	  fScale(display.Scale()), fOriginX(int32(request.frame.left) * fScale),
	  fOriginY(int32(request.frame.top) * fScale)
{
}

X11Window::~X11Window()
{
	fDisplay.Call([this] { Destroy(); });
	// Still here when the connection broke before the host thread got to it.
	if (fSurface != nullptr)
		fSurface->Abandon();
}

// Requests from the window's thread.

void X11Window::Show()
{
	fDisplay.Post([this] {
		if (fXid == 0 || fShown)
			return;
		fShown = true;
		XMapRaised(fX, fXid);
		if (fSpec.kind == WindowKind::PopUp)
			Grab();
	});
}

void X11Window::Hide()
{
	fDisplay.Post([this] {
		if (fXid == 0 || !fShown)
			return;
		fShown = false;
		Ungrab();
		XUnmapWindow(fX, fXid);
	});
}

void X11Window::SetTitle(const char* title)
{
	BString copy(title);
	fDisplay.Post([this, copy] {
		fSpec.title = copy;
		if (fXid != 0)
			SetTitleProperties();
	});
}

void X11Window::MoveTo(BPoint leftTop)
{
	fDisplay.Post([this, leftTop] {
		fSpec.frame.OffsetTo(leftTop);
		if (fXid != 0)
			XMoveWindow(fX, fXid, int(leftTop.x) * fScale, int(leftTop.y) * fScale);
	});
}

void X11Window::ResizeTo(int32 width, int32 height)
{
	fDisplay.Post([this, width, height] {
		fSpec.frame.right = fSpec.frame.left + width - 1;
		fSpec.frame.bottom = fSpec.frame.top + height - 1;
		if (fXid == 0)
			return;
		SetSizeHints();
		XResizeWindow(fX, fXid, unsigned(WidthOf(fSpec.frame, fScale)),
					  unsigned(HeightOf(fSpec.frame, fScale)));
	});
}

void X11Window::Activate()
{
	fDisplay.Post([this] { ActivateNow(); });
}

void X11Window::Present(const gfx::PixelBuffer& frame, const gfx::IntRect* rects, int32 count)
{
	std::lock_guard lock(fFrameLock);
	gfx::CopyPresented(frame, rects, count, &fShownFrame, &fDamage, kMaxDamage);
	PostFlush();
}

// Flushing. fFrameLock is held by the callers of PostFlush.

void X11Window::PostFlush()
{
	if (fFlushPosted || fDamage.empty())
		return;
	fFlushPosted = true;
	fDisplay.Post([this] { Flush(); });
}

// Xlib is called without fFrameLock: should the connection break inside a
// call, the window's thread must still get through Present.
void X11Window::Flush()
{
	KIT_ASSERT(fDisplay.OnHostThread() && "host thread only");
	int32 width, height;
	{
		std::lock_guard lock(fFrameLock);
		fFlushPosted = false;
		if (fXid == 0 || fDamage.empty())
			return;
		width = fShownFrame.Width();
		height = fShownFrame.Height();
	}
	if (!fSurface->Allocated() && fSurface->SendsStraight()) {
		SendFirstFrame();
		// Later frames, small as a rule, go through the image.
		fSurface->Allocate(width, height);
		// What the start freed (Xlib's, the threads'), handed back once the
		// first frame is out rather than kept resident for the program's life.
		malloc_trim(0);
		return;
	}
	if (!fSurface->Allocate(width, height))
		return;
	fSurface->WaitUntilRead();
	std::vector<gfx::IntRect> staged;
	{
		std::lock_guard lock(fFrameLock);
		if (!fSurface->Stage(fShownFrame, fDamage, &staged)) {
			// The frame changed size meanwhile: try again at the new size.
			PostFlush();
			return;
		}
		fDamage.clear();
	}
	fSurface->Send(fXid, fGC, staged);
}

// The first frame goes out from the copy itself: a shared image would first
// have all its pages made, here and in the server, which takes longer than
// sending the pixels (at a device scale of 2, several times longer). The
// copy is lent meanwhile; a frame presented in that time replaces it.
void X11Window::SendFirstFrame()
{
	KIT_ASSERT(fDisplay.OnHostThread() && "host thread only");
	gfx::PixelBuffer frame;
	std::vector<gfx::IntRect> rects;
	{
		std::lock_guard lock(fFrameLock);
		frame = std::move(fShownFrame);
		fShownFrame = gfx::PixelBuffer();
		rects.swap(fDamage);
	}
	fSurface->SendStraight(fXid, fGC, frame, rects);
	std::lock_guard lock(fFrameLock);
	if (fShownFrame.Width() == 0)
		fShownFrame = std::move(frame);
}

void X11Window::OnExpose(const gfx::IntRect& rect)
{
	KIT_ASSERT(fDisplay.OnHostThread() && "host thread only");
	std::lock_guard lock(fFrameLock);
	gfx::IntRect r = rect.Intersect(fShownFrame.Bounds());
	if (r.IsEmpty())
		return;
	gfx::AddToRectSet(&fDamage, r, kMaxDamage);
	PostFlush();
}

// Creation and properties, host thread.

void X11Window::Create()
{
	KIT_ASSERT(fDisplay.OnHostThread() && "host thread only");
	const VisualFormat& format = fDisplay.Format();
	fSpec.frame.OffsetTo(PlacedOnScreen(fSpec.frame, fDisplay.ScreenFrame()));
	XSetWindowAttributes attributes = {};
	unsigned long mask = CWBackPixmap | CWBorderPixel | CWBitGravity | CWEventMask | CWColormap;
	attributes.background_pixmap = None;
	attributes.border_pixel = 0;
	attributes.bit_gravity = NorthWestGravity;
	attributes.event_mask = kEventMask;
	attributes.colormap = fDisplay.ColormapForWindows();
	if (fSpec.kind == WindowKind::PopUp) {
		attributes.override_redirect = True;
		attributes.save_under = True;
		mask |= CWOverrideRedirect | CWSaveUnder;
	}
	fXid = XCreateWindow(fX, fDisplay.Root(), int(fSpec.frame.left) * fScale,
						 int(fSpec.frame.top) * fScale, unsigned(WidthOf(fSpec.frame, fScale)),
						 unsigned(HeightOf(fSpec.frame, fScale)), 0, format.depth, InputOutput,
						 format.visual, mask, &attributes);
	fParent = fDisplay.Root();
	fGC = fDisplay.SharedGC(fXid);
	fSurface = std::make_unique<Surface>(fX, format);
	SetProperties();
	if (fSpec.kind == WindowKind::Normal)
		fDisplay.DragAndDrop().MakeAware(fXid);
	ReportOrigin(int32(fSpec.frame.left) * fScale, int32(fSpec.frame.top) * fScale);
}

void X11Window::Destroy()
{
	KIT_ASSERT(fDisplay.OnHostThread() && "host thread only");
	if (fXid == 0)
		return;
	Ungrab();
	fDisplay.Unregister(this);
	// Its unmap may not have been seen yet, and will not be once it is gone.
	if (fMapped && fSpec.kind == WindowKind::Dialog) {
		fMapped = false;
		fDisplay.HandOnKeyboard();
	}
	fSurface.reset();
	XDestroyWindow(fX, fXid);
	XFlush(fX);
	fXid = 0;
}

void X11Window::OnDestroyed()
{
	KIT_ASSERT(fDisplay.OnHostThread() && "host thread only");
	fDisplay.Unregister(this);
	fGrabbed = false;
	fSurface.reset();
	fXid = 0;
	Event closed;
	closed.type = EventType::CloseRequested;
	closed.when = system_time();
	fSink->HandleHostEvent(closed);
}

void X11Window::SetTitleProperties()
{
	const Atoms& atoms = fDisplay.Atom();
	std::string latin1 = kit::text::ToType("STRING", fSpec.title.String());
	XChangeProperty(fX, fXid, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
					reinterpret_cast<const unsigned char*>(latin1.data()), int(latin1.size()));
	XChangeProperty(fX, fXid, atoms[kNetWmName], atoms[kUtf8String], 8, PropModeReplace,
					reinterpret_cast<const unsigned char*>(fSpec.title.String()),
					fSpec.title.Length());
}

void X11Window::SetSizeHints()
{
	XSizeHints hints = {};
	hints.flags = USPosition | PPosition | USSize | PSize | PWinGravity;
	hints.x = int(fSpec.frame.left) * fScale;
	hints.y = int(fSpec.frame.top) * fScale;
	hints.width = WidthOf(fSpec.frame, fScale);
	hints.height = HeightOf(fSpec.frame, fScale);
	// The position names the content area, not the frame around it.
	hints.win_gravity = StaticGravity;
	if (!fSpec.resizable) {
		hints.flags |= PMinSize | PMaxSize;
		hints.min_width = hints.max_width = hints.width;
		hints.min_height = hints.max_height = hints.height;
	}
	XSetWMNormalHints(fX, fXid, &hints);
}

void X11Window::SetProperties()
{
	const Atoms& atoms = fDisplay.Atom();
	SetTitleProperties();
	SetSizeHints();

	std::string name = program_invocation_short_name;
	std::string className = ClassName(name.c_str());
	XClassHint classHint = {name.data(), className.data()};
	XSetClassHint(fX, fXid, &classHint);

	XWMHints wmHints = {};
	wmHints.flags = InputHint | StateHint;
	wmHints.input = True;
	wmHints.initial_state = NormalState;
	XSetWMHints(fX, fXid, &wmHints);

	::Atom protocols[] = {atoms[kWmDeleteWindow]};
	XSetWMProtocols(fX, fXid, protocols, 1);

	long pid = long(getpid());
	XChangeProperty(fX, fXid, atoms[kNetWmPid], XA_CARDINAL, 32, PropModeReplace,
					reinterpret_cast<unsigned char*>(&pid), 1);
	char host[256] = {};
	if (gethostname(host, sizeof(host) - 1) == 0) {
		XChangeProperty(fX, fXid, atoms[kWmClientMachine], XA_STRING, 8, PropModeReplace,
						reinterpret_cast<unsigned char*>(host), int(strlen(host)));
	}

	::Atom type = atoms[kNetWmWindowTypeNormal];
	if (fSpec.kind == WindowKind::Dialog)
		type = atoms[kNetWmWindowTypeDialog];
	else if (fSpec.kind == WindowKind::PopUp)
		type = atoms[kNetWmWindowTypePopupMenu];
	XChangeProperty(fX, fXid, atoms[kNetWmWindowType], XA_ATOM, 32, PropModeReplace,
					reinterpret_cast<unsigned char*>(&type), 1);

	if (!fSpec.zoomable || !fSpec.resizable) {
		long functions = kMotifFuncMove | kMotifFuncMinimize | kMotifFuncClose;
		// Some window managers draw the buttons from the decorations alone.
		long decorations =
			kMotifDecorBorder | kMotifDecorTitle | kMotifDecorMenu | kMotifDecorMinimize;
		if (fSpec.resizable) {
			functions |= kMotifFuncResize;
			decorations |= kMotifDecorResizeHandle;
		}
		if (fSpec.zoomable) {
			functions |= kMotifFuncMaximize;
			decorations |= kMotifDecorMaximize;
		}
		long motif[5] = {kMotifFunctions | kMotifDecorations, functions, decorations, 0, 0};
		XChangeProperty(fX, fXid, atoms[kMotifWmHints], atoms[kMotifWmHints], 32, PropModeReplace,
						reinterpret_cast<unsigned char*>(motif), 5);
	}

	if (fSpec.kind == WindowKind::Dialog) {
		X11Window* owner = fDisplay.LastActiveNormalWindow();
		XSetTransientForHint(fX, fXid, owner != nullptr ? owner->Xid() : fDisplay.Root());
	}

	const std::vector<long>& icon = IconProperty();
	if (fSpec.kind == WindowKind::Normal && !icon.empty()) {
		XChangeProperty(fX, fXid, atoms[kNetWmIcon], XA_CARDINAL, 32, PropModeReplace,
						reinterpret_cast<const unsigned char*>(icon.data()), int(icon.size()));
	}
}

// Grabs, focus and position.

void X11Window::Grab()
{
	KIT_ASSERT(fDisplay.OnHostThread() && "host thread only");
	const unsigned int pointerMask =
		ButtonPressMask | ButtonReleaseMask | PointerMotionMask | EnterWindowMask | LeaveWindowMask;
	::Time time = fDisplay.LastEventTime();
	// Every press goes to the menu, also on our other windows: it closes on a
	// click outside.
	fGrabbed = true;
	XGrabPointer(fX, fXid, False, pointerMask, GrabModeAsync, GrabModeAsync, None, None, time);
	XGrabKeyboard(fX, fXid, False, GrabModeAsync, GrabModeAsync, time);
}

void X11Window::Ungrab()
{
	KIT_ASSERT(fDisplay.OnHostThread() && "host thread only");
	if (!fGrabbed)
		return;
	::Time time = fDisplay.LastEventTime();
	XUngrabPointer(fX, time);
	XUngrabKeyboard(fX, time);
	fGrabbed = false;
}

void X11Window::ActivateNow()
{
	KIT_ASSERT(fDisplay.OnHostThread() && "host thread only");
	if (fXid == 0)
		return;
	const Atoms& atoms = fDisplay.Atom();
	XEvent event = {};
	event.xclient.type = ClientMessage;
	event.xclient.window = fXid;
	event.xclient.message_type = atoms[kNetActiveWindow];
	event.xclient.format = 32;
	event.xclient.data.l[0] = 1; // from an application
	event.xclient.data.l[1] = long(fDisplay.LastEventTime());
	XSendEvent(fX, fDisplay.Root(), False, SubstructureRedirectMask | SubstructureNotifyMask,
			   &event);
	// Someone else may have unmapped it.
	if (fShown && !fMapped)
		XMapRaised(fX, fXid);
	else
		XRaiseWindow(fX, fXid);
	if (fMapped)
		XSetInputFocus(fX, fXid, RevertToPointerRoot, CurrentTime);
}

void X11Window::OnMapped(bool mapped)
{
	KIT_ASSERT(fDisplay.OnHostThread() && "host thread only");
	fMapped = mapped;
}

bool X11Window::SetActive(bool active)
{
	KIT_ASSERT(fDisplay.OnHostThread() && "host thread only");
	if (active == fActive)
		return false;
	fActive = active;
	return true;
}

void X11Window::OnConfigure(const XConfigureEvent& event)
{
	KIT_ASSERT(fDisplay.OnHostThread() && "host thread only");
	int x = event.x;
	int y = event.y;
	// Real events are relative to the parent, which is a frame once
	// reparented. Synthetic ones claim root coordinates, as a window manager
	// sends them, but any client can send one: only the server is believed.
	if (event.send_event || fParent != fDisplay.Root()) {
		::Window child;
		XTranslateCoordinates(fX, fXid, fDisplay.Root(), 0, 0, &x, &y, &child);
	}
	ReportOrigin(x, y);
}

void X11Window::ReportOrigin(int32 x, int32 y)
{
	if (x == fOriginX && y == fOriginY)
		return;
	fOriginX = x;
	fOriginY = y;
	Event moved;
	moved.type = EventType::Moved;
	moved.when = system_time();
	moved.where = BPoint(ToUnits(x, fScale), ToUnits(y, fScale));
	fSink->HandleHostEvent(moved);
}

BPoint X11Window::UnitsAt(int32 rootX, int32 rootY) const
{
	KIT_ASSERT(fDisplay.OnHostThread() && "host thread only");
	return BPoint(ToUnits(fOriginX, fScale) + ToUnits(rootX - fOriginX, fScale),
				  ToUnits(fOriginY, fScale) + ToUnits(rootY - fOriginY, fScale));
}

} // namespace host::x11
