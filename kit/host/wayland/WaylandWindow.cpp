// A Wayland window and the requests the kit makes of it.

#include "host/wayland/WaylandWindow.h"

#include "gfx/RectSet.h"
#include "host/wayland/WaylandDisplay.h"
#include "host/wayland/WaylandInput.h"
#include "support/KitAssert.h"

#include <OS.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

namespace host::wayland {

namespace {

// Beyond this many rectangles one bounding box is cheaper to send.
constexpr size_t kMaxDamage = 16;

// BRect edges are inclusive: a frame from 0 to 99 has an IntegerWidth of 99 and is 100 wide. An
// empty or inverted frame still gives 1, since the protocol refuses sizes below 1 for popups and
// Flush divides by this width.
int32 WidthOf(const BRect& frame)
{
	return std::max<int32>(frame.IntegerWidth() + 1, 1);
}

int32 HeightOf(const BRect& frame)
{
	return std::max<int32>(frame.IntegerHeight() + 1, 1);
}

// The desktop entry names the program's windows by this class, as on X11.
std::string AppId()
{
	std::string id = program_invocation_short_name;
	// Only an ASCII lower-case first letter is raised: "clock" becomes "Clock", while "Clock" and
	// "3d" stay as they are.
	if (!id.empty() && id[0] >= 'a' && id[0] <= 'z')
		id[0] = char(id[0] - 'a' + 'A');
	return id;
}

// The listeners below are all added with the window as their data, so the cast holds for each of
// them.
WaylandWindow* Self(void* data)
{
	return static_cast<WaylandWindow*>(data);
}

void SurfaceConfigure(void* data, xdg_surface*, uint32 serial)
{
	Self(data)->OnConfigure(serial);
}

const xdg_surface_listener kSurfaceListener = {SurfaceConfigure};

// The size the compositor suggests is ignored, as the kit decides it. The states are only recorded
// here; the xdg_surface's configure that follows acts on them.
void ToplevelConfigure(void* data, xdg_toplevel*, int32, int32, wl_array* states)
{
	bool fullscreen = false;
	const uint32* state = static_cast<const uint32*>(states->data);
	// The array's size is in bytes: 8 bytes hold two states.
	for (size_t i = 0; i < states->size / sizeof(uint32); i++)
		fullscreen = fullscreen || state[i] == XDG_TOPLEVEL_STATE_FULLSCREEN;
	Self(data)->OnToplevelStates(fullscreen);
}

void ToplevelClose(void* data, xdg_toplevel*)
{
	Self(data)->OnClose();
}

// Bounds and capabilities come from versions 4 and 5, not bound.
const xdg_toplevel_listener kToplevelListener = {ToplevelConfigure, ToplevelClose, nullptr,
												 nullptr};

// The place the compositor chose is not passed on. The handler must exist all the same: libwayland
// aborts on an event whose listener entry is null.
void PopupConfigure(void*, xdg_popup*, int32, int32, int32, int32) {}

void PopupDone(void* data, xdg_popup*)
{
	Self(data)->OnPopupDone();
}

// Repositioned comes from version 3, not bound.
const xdg_popup_listener kPopupListener = {PopupConfigure, PopupDone, nullptr};

void FrameDone(void* data, wl_callback*, uint32)
{
	Self(data)->OnFrameDone();
}

const wl_callback_listener kFrameListener = {FrameDone};

void SurfaceEnter(void* data, wl_surface*, wl_output* output)
{
	Self(data)->OnEnter(output);
}

void SurfaceLeave(void* data, wl_surface*, wl_output* output)
{
	Self(data)->OnLeave(output);
}

#ifdef WL_SURFACE_PREFERRED_BUFFER_SCALE_SINCE_VERSION
void SurfacePreferredScale(void* data, wl_surface*, int32 scale)
{
	Self(data)->OnPreferredScale(scale);
}

void SurfacePreferredTransform(void*, wl_surface*, uint32) {}

const wl_surface_listener kSurfaceEvents = {SurfaceEnter, SurfaceLeave, SurfacePreferredScale,
											SurfacePreferredTransform};
#else
const wl_surface_listener kSurfaceEvents = {SurfaceEnter, SurfaceLeave};
#endif

void FractionalScale(void* data, wp_fractional_scale_v1*, uint32 scale)
{
	Self(data)->OnFractionalScale(scale);
}

const wp_fractional_scale_v1_listener kFractionalListener = {FractionalScale};

// The compositor's answer to the mode we ask for; the xdg_surface's configure
// that follows applies it.
void DecorationConfigure(void* data, zxdg_toplevel_decoration_v1*, uint32 mode)
{
	Self(data)->OnDecorationMode(mode == ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE);
}

const zxdg_toplevel_decoration_v1_listener kDecorationListener = {DecorationConfigure};

void ActivationToken(void* data, xdg_activation_token_v1*, const char* token)
{
	Self(data)->OnActivationToken(token);
}

const xdg_activation_token_v1_listener kTokenListener = {ActivationToken};

uint32 NextId()
{
	// Atomic, because windows may be constructed on several threads. The increment comes first, so
	// ids start at 1.
	static std::atomic<uint32> sLast = 0;
	return ++sLast;
}

} // namespace

// Makes no Wayland objects; until Create has run on the host thread, fSurface is null and Show and
// Hide do nothing.
WaylandWindow::WaylandWindow(WaylandDisplay& display, const WindowSpec& request, EventSink* sink)
	: fDisplay(display), fId(NextId()), fSpec(request), fSink(sink)
{
}

WaylandWindow::~WaylandWindow()
{
	// Destroy must run on the host thread, and has to be over before the members it uses go.
	fDisplay.Call([this] { Destroy(); });
}

void WaylandWindow::Create()
{
	KIT_ASSERT(fDisplay.OnHostThread() && "host thread only");
	fSurface.Reset(wl_compositor_create_surface(fDisplay.Compositor()));
	wl_surface_add_listener(fSurface, &kSurfaceEvents, this);
	// Both are needed: a fractional scale can only be honoured by a viewport that sets the
	// surface's size apart from the buffer's.
	if (fDisplay.FractionalScales() != nullptr && fDisplay.Viewporter() != nullptr) {
		fFractional.Reset(wp_fractional_scale_manager_v1_get_fractional_scale(
			fDisplay.FractionalScales(), fSurface));
		wp_fractional_scale_v1_add_listener(fFractional, &kFractionalListener, this);
		fViewport.Reset(wp_viewporter_get_viewport(fDisplay.Viewporter(), fSurface));
	}
	fDisplay.Register(fSurface, this);
}

void WaylandWindow::Destroy()
{
	KIT_ASSERT(fDisplay.OnHostThread() && "host thread only");
	// Never created, or destroyed already: a second call ends here, because the surface is reset
	// below.
	if (fSurface == nullptr)
		return;
	// The role goes first: xdg-shell wants its objects destroyed before their wl_surface, and
	// unmapping still commits to that surface.
	UnmapRole();
	// Asked before ForgetWindow, while the display can still name this window as the keyboard's. A
	// hidden window did this in Hide.
	if (fShown)
		HandOnKeyboard();
	fDisplay.ForgetWindow(this);
	fDisplay.Unregister(fSurface);
	fActivationToken.Reset();
	fViewport.Reset();
	fFractional.Reset();
	fSurface.Reset();
	for (std::unique_ptr<WaylandBuffer>& buffer : fBuffers)
		buffer.reset();
}

// Requests from the window's thread.

void WaylandWindow::Show()
{
	fDisplay.Post([this] {
		// Tested on the host thread, in the order the requests arrive, so a repeated Show doesn't
		// map a second role.
		if (fSurface == nullptr || fShown)
			return;
		fShown = true;
		MapRole();
	});
}

void WaylandWindow::Hide()
{
	fDisplay.Post([this] {
		if (fSurface == nullptr || !fShown)
			return;
		fShown = false;
		UnmapRole();
		HandOnKeyboard();
	});
}

// An alert that had the keyboard went: the window it belongs to asks for it,
// where the compositor lets clients ask.
void WaylandWindow::HandOnKeyboard()
{
	if (fSpec.kind != WindowKind::Dialog || fDisplay.Input().KeyboardWindow() != this)
		return;
	WaylandWindow* owner = fDisplay.OwnerWindow();
	if (owner != nullptr && owner != this)
		fDisplay.Activate(owner, "");
}

void WaylandWindow::SetTitle(const char* title)
{
	// The caller's string may be gone by the time the host thread runs this, so the lambda carries
	// its own copy.
	BString copy(title);
	fDisplay.Post([this, copy] {
		// Kept even while hidden: MakeToplevel and a new title bar take the title from here.
		fSpec.title = copy;
		if (fToplevel != nullptr)
			xdg_toplevel_set_title(fToplevel, copy.String());
		if (fTitleBar != nullptr)
			fTitleBar->SetTitle(copy);
	});
}

void WaylandWindow::MoveTo(BPoint leftTop)
{
	// Changes only the recorded origin, which later popups are placed against. A popup already
	// open is not moved.
	fDisplay.Post([this, leftTop] { fSpec.frame.OffsetTo(leftTop); });
}

void WaylandWindow::ResizeTo(int32 width, int32 height)
{
	fDisplay.Post([this, width, height] {
		// Inclusive edges again: 100 wide from left 10 ends at 109. Flush then holds back frames
		// of the old size until the kit presents one of the new.
		fSpec.frame.right = fSpec.frame.left + width - 1;
		fSpec.frame.bottom = fSpec.frame.top + height - 1;
		SetSizeLimits();
	});
}

void WaylandWindow::Activate()
{
	fDisplay.Post([this] { fDisplay.Activate(this, ""); });
}

void WaylandWindow::Present(const gfx::PixelBuffer& frame, const gfx::IntRect* rects, int32 count)
{
	// Merges the changed parts into our copy, so the caller's buffer isn't needed afterwards. The
	// host thread reads the same copy, hence the lock.
	std::lock_guard lock(fFrameLock);
	gfx::CopyPresented(frame, rects, count, &fShownFrame, &fDamage, kMaxDamage);
	PostFlush();
}

// Roles.

void WaylandWindow::MapRole()
{
	KIT_ASSERT(fDisplay.OnHostThread() && "host thread only");
	// An xdg_surface may only be made for a surface without a buffer; UnmapRole detaches the last
	// one, so a window can be shown again.
	fXdgSurface.Reset(xdg_wm_base_get_xdg_surface(fDisplay.WmBase(), fSurface));
	xdg_surface_add_listener(fXdgSurface, &kSurfaceListener, this);
	if (fSpec.kind == WindowKind::PopUp)
		MakePopup();
	else
		MakeToplevel();
	// The first commit carries no buffer; the configure that answers it lets one in.
	wl_surface_commit(fSurface);
}

void WaylandWindow::MakeToplevel()
{
	KIT_ASSERT(fDisplay.OnHostThread() && "host thread only");
	fToplevel.Reset(xdg_surface_get_toplevel(fXdgSurface));
	xdg_toplevel_add_listener(fToplevel, &kToplevelListener, this);
	xdg_toplevel_set_title(fToplevel, fSpec.title.String());
	xdg_toplevel_set_app_id(fToplevel, AppId().c_str());
	SetSizeLimits();
	if (fSpec.kind == WindowKind::Dialog) {
		WaylandWindow* owner = fDisplay.OwnerWindow();
		// An owner that is hidden has no toplevel, and the dialog then goes without a parent.
		if (owner != nullptr && owner != this && owner->Toplevel() != nullptr)
			xdg_toplevel_set_parent(fToplevel, owner->Toplevel());
	}
	// Without the manager fServerDecorated stays false, and the first configure brings our own
	// title bar.
	if (fDisplay.Decorations() != nullptr) {
		fDecoration.Reset(
			zxdg_decoration_manager_v1_get_toplevel_decoration(fDisplay.Decorations(), fToplevel));
		zxdg_toplevel_decoration_v1_add_listener(fDecoration, &kDecorationListener, this);
		zxdg_toplevel_decoration_v1_set_mode(fDecoration,
											 ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE);
	}
}

// Placed where the kit asked, as an offset from the window it opens over,
// slid or flipped by the compositor to stay on the screen.
void WaylandWindow::MakePopup()
{
	KIT_ASSERT(fDisplay.OnHostThread() && "host thread only");
	WaylandInput& input = fDisplay.Input();
	WaylandWindow* parent = input.PointerWindow();
	// The window under the pointer is preferred, but it can only be a parent while it has a role,
	// and never of itself.
	if (parent == nullptr || parent == this || parent->XdgSurface() == nullptr)
		parent = fDisplay.OwnerWindow();
	WaylandProxy<xdg_positioner> positioner(xdg_wm_base_create_positioner(fDisplay.WmBase()));
	xdg_positioner_set_size(positioner, WidthOf(fSpec.frame), HeightOf(fSpec.frame));
	// Frames are in the kit's screen coordinates, the anchor is relative to the parent: a menu at
	// (210, 140) over a window at (200, 100) gets (10, 40).
	BPoint at = fSpec.frame.LeftTop() - (parent != nullptr ? parent->Origin() : BPoint(0, 0));
	xdg_positioner_set_anchor_rect(positioner, int32(at.x), int32(at.y), 1, 1);
	xdg_positioner_set_anchor(positioner, XDG_POSITIONER_ANCHOR_TOP_LEFT);
	xdg_positioner_set_gravity(positioner, XDG_POSITIONER_GRAVITY_BOTTOM_RIGHT);
	xdg_positioner_set_constraint_adjustment(positioner,
											 XDG_POSITIONER_CONSTRAINT_ADJUSTMENT_SLIDE_X |
												 XDG_POSITIONER_CONSTRAINT_ADJUSTMENT_SLIDE_Y |
												 XDG_POSITIONER_CONSTRAINT_ADJUSTMENT_FLIP_Y);
	fPopup.Reset(xdg_surface_get_popup(
		fXdgSurface, parent != nullptr ? parent->XdgSurface() : nullptr, positioner));
	// The popup has taken a copy of the positioner's state, so it can go at once.
	positioner.Reset();
	xdg_popup_add_listener(fPopup, &kPopupListener, this);
	fDisplay.SetOpenPopUp(this);
	// The grab has to be asked for before the popup is mapped, and needs the serial of a user's
	// action; 0 means there was none yet.
	if (fDisplay.Seat() != nullptr && input.LastSerial() != 0)
		xdg_popup_grab(fPopup, fDisplay.Seat(), input.LastSerial());
}

void WaylandWindow::UnmapRole()
{
	KIT_ASSERT(fDisplay.OnHostThread() && "host thread only");
	// Unregistered while the bar still exists, since its surface is the key.
	if (fTitleBar != nullptr)
		fDisplay.UnregisterTitleBar(fTitleBar->Surface());
	fTitleBar.reset();
	fFullscreen = false;
	fServerDecorated = false;
	// The protocols fix this order: the decoration before its toplevel, and the toplevel or popup
	// before the xdg_surface.
	fDecoration.Reset();
	fToplevel.Reset();
	fPopup.Reset();
	// Cleared only if it is still ours, so that a popup opened since keeps its place.
	if (fDisplay.OpenPopUp() == this)
		fDisplay.SetOpenPopUp(nullptr);
	fXdgSurface.Reset();
	// An unmapped surface may never get its frame event, and Flush would wait for it forever after
	// the next Show.
	fFrameCallback.Reset();
	// Holds Flush back until the next role has had its first configure.
	fConfigured = false;
	if (fSurface != nullptr) {
		wl_surface_attach(fSurface, nullptr, 0, 0);
		wl_surface_commit(fSurface);
	}
}

// Ours when the compositor draws none, and not while the window fills the output.
void WaylandWindow::UpdateTitleBar()
{
	// Evaluated at each configure, once the states and decoration mode sent ahead of it are
	// recorded.
	bool wanted = fToplevel != nullptr && !fServerDecorated &&
				  fDisplay.Subcompositor() != nullptr && !fFullscreen;
	if (wanted == (fTitleBar != nullptr))
		return;
	const int32 width = WidthOf(fSpec.frame), height = HeightOf(fSpec.frame);
	if (!wanted) {
		fDisplay.UnregisterTitleBar(fTitleBar->Surface());
		fTitleBar.reset();
		xdg_surface_set_window_geometry(fXdgSurface, 0, 0, width, height);
		return;
	}
	fTitleBar = std::make_unique<WaylandTitleBar>(
		fDisplay, *this, fSurface, width, fKitScale > 0 ? fKitScale : WantedScale(), fSpec.title);
	fDisplay.RegisterTitleBar(fTitleBar->Surface(), fTitleBar.get());
	// Counts the bar as part of the window: content of 300 by 200 gives a geometry from (0, -22),
	// 300 by 222.
	xdg_surface_set_window_geometry(fXdgSurface, 0, -WaylandTitleBar::kHeight, width,
									height + WaylandTitleBar::kHeight);
}

// The kit's windows keep the size it gives them.
void WaylandWindow::SetSizeLimits()
{
	// Popups and hidden windows have no toplevel; MakeToplevel calls this again when there is one.
	if (fToplevel == nullptr)
		return;
	xdg_toplevel_set_min_size(fToplevel, WidthOf(fSpec.frame), HeightOf(fSpec.frame));
	xdg_toplevel_set_max_size(fToplevel, WidthOf(fSpec.frame), HeightOf(fSpec.frame));
}

void WaylandWindow::OnConfigure(uint32 serial)
{
	KIT_ASSERT(fDisplay.OnHostThread() && "host thread only");
	xdg_surface_ack_configure(fXdgSurface, serial);
	UpdateTitleBar();
	// Later configures are acknowledged and may change the title bar, but only a role's first one
	// releases the content.
	if (fConfigured)
		return;
	fConfigured = true;
	std::lock_guard lock(fFrameLock);
	// A newly mapped surface shows nothing, so the whole last frame is due, whatever was sent
	// before hiding. Width 0 means nothing was presented yet.
	if (fShownFrame.Width() > 0)
		fDamage.assign(1, fShownFrame.Bounds());
	Flush();
}

// Reached from the compositor's close and from our close box. Nothing is closed here: the sink
// decides.
void WaylandWindow::OnClose()
{
	KIT_ASSERT(fDisplay.OnHostThread() && "host thread only");
	Event event;
	event.type = EventType::CloseRequested;
	event.when = system_time();
	Deliver(event);
}

// The compositor ended the grab, as a click elsewhere does: the menu hears
// that click, outside itself.
void WaylandWindow::OnPopupDone()
{
	BPoint pointer;
	uint32 buttons;
	fDisplay.GetPointer(&pointer, &buttons);
	Event event;
	event.type = EventType::MouseDown;
	event.when = system_time();
	// One unit outside the corner: a menu at (50, 80) hears a press at (49, 79). The true pointer
	// position is not used, only the buttons.
	event.where = fSpec.frame.LeftTop() - BPoint(1, 1);
	event.buttons = buttons;
	Deliver(event);
}

void WaylandWindow::OnFrameDone()
{
	KIT_ASSERT(fDisplay.OnHostThread() && "host thread only");
	// Must come before Flush, which returns while a callback is pending. Damage gathered during
	// the wait goes out now.
	fFrameCallback.Reset();
	std::lock_guard lock(fFrameLock);
	Flush();
}

// Presenting. fFrameLock is held by the callers of these.

void WaylandWindow::PostFlush()
{
	// One flush is queued at a time: several Presents before the host thread gets to it end in a
	// single commit of the latest frame.
	if (fFlushPosted || fDamage.empty())
		return;
	fFlushPosted = true;
	fDisplay.Post([this] {
		std::lock_guard lock(fFrameLock);
		fFlushPosted = false;
		Flush();
	});
}

void WaylandWindow::Flush()
{
	KIT_ASSERT(fDisplay.OnHostThread() && "host thread only");
	// Returning keeps fDamage, so nothing is lost: OnConfigure and OnFrameDone try again.
	if (fSurface == nullptr || !fConfigured || fFrameCallback != nullptr || fDamage.empty())
		return;
	// A frame drawn before a resize or a change of scale reached us waits
	// for the next one.
	const int32 width = WidthOf(fSpec.frame), height = HeightOf(fSpec.frame);
	// For a window of 300 by 200 units, a frame of 600 by 400 gives 2. One 450 wide gives 1, fails
	// the comparison with 300, and is not shown.
	const int32 frameScale = fShownFrame.Width() / width;
	if (frameScale < 1 || fShownFrame.Width() != width * frameScale ||
		fShownFrame.Height() != height * frameScale)
		return;
	WaylandBuffer* buffer = FreeBuffer();
	if (buffer == nullptr)
		return;
	ApplyScale(frameScale);
	// Copies the whole frame, not just the damage: the buffers take turns, so this one may lack
	// changes sent with the other. Its rows must be as long as the frame's.
	memcpy(buffer->Pixels(), fShownFrame.Data(),
		   size_t(fShownFrame.BytesPerRow()) * size_t(fShownFrame.Height()));
	wl_surface_attach(fSurface, buffer->Handle(), 0, 0);
	for (const gfx::IntRect& r : fDamage)
		wl_surface_damage_buffer(fSurface, r.left, r.top, r.Width(), r.Height());
	fDamage.clear();
	buffer->SetBusy();
	// Asked for before the commit, because the callback belongs to the commit that follows it.
	fFrameCallback.Reset(wl_surface_frame(fSurface));
	wl_callback_add_listener(fFrameCallback, &kFrameListener, this);
	wl_surface_commit(fSurface);
}

// Scales.

// What the compositor prefers for this surface, else what the outputs it is
// on show; before it is on one, the scale windows start at; once the ones it
// was on went, the largest of those left (1 when none is).
int32 WaylandWindow::WantedScale() const
{
	int32 wanted = 0;
	// Rounds up, so that the compositor shrinks rather than enlarges: 180 (1.5) gives 299 / 120 =
	// 2, and 120 gives exactly 1.
	if (fFractionalScale > 0)
		wanted = int32((fFractionalScale + 119) / 120);
	else if (fPreferredScale > 0)
		wanted = fPreferredScale;
	else {
		for (wl_output* output : fEntered)
			wanted = std::max(wanted, fDisplay.OutputScale(output));
	}
	if (wanted == 0)
		wanted = fLostOutputs ? fDisplay.LargestOutputScale() : fDisplay.Scale();
	return std::clamp<int32>(wanted, 1, 4);
}

void WaylandWindow::UpdateScale()
{
	const int32 wanted = WantedScale();
	if (fTitleBar != nullptr)
		fTitleBar->SetScale(wanted);
	// Before the first frame there is no drawn scale to correct; ApplyScale records one and calls
	// this again.
	if (fKitScale == 0 || wanted == fKitScale)
		return;
	fKitScale = wanted;
	Event event;
	event.type = EventType::ScaleChanged;
	event.when = system_time();
	event.scale = wanted;
	Deliver(event);
}

// With a fractional scale the viewport gives the surface its size in units
// and the compositor scales the buffer down; otherwise the buffer's scale does.
void WaylandWindow::ApplyScale(int32 frameScale)
{
	KIT_ASSERT(fDisplay.OnHostThread() && "host thread only");
	// The first frame tells what the kit draws at. If that is 1 and the compositor wants 2, the
	// event goes out from here, with fFrameLock held, so the sink must not call Present while
	// handling it.
	if (fKitScale == 0) {
		fKitScale = frameScale;
		UpdateScale();
	}
	// At 1.5, a window 300 units wide is drawn 600 pixels wide, sent with buffer scale 1 and a
	// destination of 300, and shown on 450 pixels.
	const bool viewported = fViewport != nullptr && fFractionalScale > 0;
	const int32 bufferScale = viewported ? 1 : frameScale;
	if (bufferScale != fBufferScale) {
		wl_surface_set_buffer_scale(fSurface, bufferScale);
		fBufferScale = bufferScale;
	}
	const int32 width = viewported ? WidthOf(fSpec.frame) : 0;
	const int32 height = viewported ? HeightOf(fSpec.frame) : 0;
	if (fViewport == nullptr || (width == fDestinationWidth && height == fDestinationHeight))
		return;
	// A size of -1 by -1 removes the destination, which the fields record as 0.
	wp_viewport_set_destination(fViewport, viewported ? width : -1, viewported ? height : -1);
	fDestinationWidth = width;
	fDestinationHeight = height;
}

void WaylandWindow::OnEnter(wl_output* output)
{
	KIT_ASSERT(fDisplay.OnHostThread() && "host thread only");
	if (std::find(fEntered.begin(), fEntered.end(), output) == fEntered.end())
		fEntered.push_back(output);
	fLostOutputs = false;
	UpdateScale();
}

void WaylandWindow::OnLeave(wl_output* output)
{
	KIT_ASSERT(fDisplay.OnHostThread() && "host thread only");
	auto gone = std::remove(fEntered.begin(), fEntered.end(), output);
	// Leaving an output we never entered changes nothing; in particular it must not set
	// fLostOutputs.
	if (gone == fEntered.end())
		return;
	fEntered.erase(gone, fEntered.end());
	fLostOutputs = fEntered.empty();
	UpdateScale();
}

void WaylandWindow::OnOutputScale(wl_output* output)
{
	if (std::find(fEntered.begin(), fEntered.end(), output) != fEntered.end())
		UpdateScale();
}

void WaylandWindow::OnPreferredScale(int32 scale)
{
	// At least 1, as 0 stands for no preference received.
	fPreferredScale = std::max<int32>(scale, 1);
	UpdateScale();
}

void WaylandWindow::OnFractionalScale(uint32 scale)
{
	fFractionalScale = scale;
	UpdateScale();
	// The viewport takes over from the buffer's scale, or gives it back.
	std::lock_guard lock(fFrameLock);
	// Damages everything so that Flush commits again even if the kit draws nothing new; the
	// viewport's change only takes effect with a commit.
	if (fShownFrame.Width() > 0)
		fDamage.assign(1, fShownFrame.Bounds());
	Flush();
}

// A buffer the compositor is done with, of the frame's size; made when none is.
WaylandBuffer* WaylandWindow::FreeBuffer()
{
	for (std::unique_ptr<WaylandBuffer>& buffer : fBuffers) {
		if (buffer != nullptr && buffer->Busy())
			continue;
		// Replaced only when not busy, so after a resize each buffer is remade when its turn
		// comes.
		if (buffer == nullptr || buffer->Width() != fShownFrame.Width() ||
			buffer->Height() != fShownFrame.Height())
			buffer = std::make_unique<WaylandBuffer>(fDisplay.Shm(), fShownFrame.Width(),
													 fShownFrame.Height());
		return buffer->Valid() ? buffer.get() : nullptr;
	}
	// Both are still with the compositor; Flush leaves the damage for a later try.
	return nullptr;
}

// Coming forward.

void WaylandWindow::AwaitActivation(xdg_activation_token_v1* request)
{
	// A newer request replaces one still unanswered, whose token is then no longer awaited.
	fActivationToken.Reset(request);
	xdg_activation_token_v1_add_listener(fActivationToken, &kTokenListener, this);
}

void WaylandWindow::OnActivationToken(const char* token)
{
	KIT_ASSERT(fDisplay.OnHostThread() && "host thread only");
	fDisplay.ActivateWith(this, token);
	fActivationToken.Reset();
}

} // namespace host::wayland
