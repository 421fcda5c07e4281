#ifndef HOST_WAYLAND_WAYLAND_WINDOW_H
#define HOST_WAYLAND_WAYLAND_WINDOW_H

// One window: a wl_surface with the xdg role its kind asks for.
// Implements: the requests of a kit window (handed to the host thread); the
// surface made at once and its role when shown: a toplevel (title, app id,
// equal minimum and maximum sizes, a parent for dialogs) or, for menus, a
// popup grabbing the seat at the latest press; decoration by the compositor
// where it offers xdg-decoration and agrees, else the kit's own title bar
// (none while fullscreen); presenting the copy of the last frame with merged
// damage into a free one of two shm buffers, paced by frame callbacks (one
// frame in flight at a time); the scale to draw at (told to the kit when it
// changes) and the buffer scale or viewport each frame is committed with; the
// kit's idea of its screen origin; the token it asks to come forward with.
// Lacks: user resizing; moving toplevels (the compositor places them; the
// kit keeps the position it asked for).

#include "host/Host.h"
#include "host/wayland/WaylandBuffer.h"
#include "host/wayland/WaylandProxy.h"
#include "host/wayland/WaylandTitleBar.h"

#include "gfx/PixelBuffer.h"

#include <array>
#include <memory>
#include <mutex>
#include <vector>

namespace host::wayland {

class WaylandDisplay;

class WaylandWindow final : public host::Window
{
public:
	WaylandWindow(WaylandDisplay& display, const WindowSpec& request, EventSink* sink);
	~WaylandWindow() override;

	// Any thread; no other window of the display has it, now or later.
	uint32 Id() const { return fId; }

	// host::Window, any thread.
	void Show() override;
	void Hide() override;
	void SetTitle(const char* title) override;
	void MoveTo(BPoint leftTop) override;
	void ResizeTo(int32 width, int32 height) override;
	void Activate() override;
	void Present(const gfx::PixelBuffer& frame, const gfx::IntRect* rects, int32 count) override;

	// Host thread.
	void Create();
	void Destroy();
	EventSink* Sink() const { return fSink; }
	WindowKind Kind() const { return fSpec.kind; }
	bool Shown() const { return fShown; }
	BPoint Origin() const { return fSpec.frame.LeftTop(); }
	BRect Frame() const { return fSpec.frame; }
	wl_surface* Surface() const { return fSurface; }
	xdg_toplevel* Toplevel() const { return fToplevel; }
	xdg_surface* XdgSurface() const { return fXdgSurface; }
	void Deliver(const Event& event) { fSink->HandleHostEvent(event); }
	// What the kit draws this window at, as far as the host knows.
	int32 DrawnScale() const { return fKitScale > 0 ? fKitScale : WantedScale(); }

	// The roles' callbacks.
	void OnToplevelStates(bool fullscreen) { fFullscreen = fullscreen; }
	void OnDecorationMode(bool serverSide) { fServerDecorated = serverSide; }
	void OnConfigure(uint32 serial);
	void OnClose();
	void OnPopupDone();
	void OnFrameDone();
	void OnEnter(wl_output* output);
	void OnLeave(wl_output* output);
	void OnOutputScale(wl_output* output);
	void OnPreferredScale(int32 scale);
	// In 120ths.
	void OnFractionalScale(uint32 scale);
	// A token of ours for coming forward: the window holds the request until
	// the compositor answers, and drops it when it goes first.
	void AwaitActivation(xdg_activation_token_v1* request);
	void OnActivationToken(const char* token);

private:
	void MapRole();
	void MakeToplevel();
	void MakePopup();
	void UnmapRole();
	void SetSizeLimits();
	void UpdateTitleBar();
	void HandOnKeyboard();
	void PostFlush();
	void Flush();
	int32 WantedScale() const;
	void UpdateScale();
	void ApplyScale(int32 frameScale);
	WaylandBuffer* FreeBuffer();

	WaylandDisplay& fDisplay;
	const uint32 fId;
	WindowSpec fSpec;
	EventSink* fSink;

	// Host thread only. Declared in the order they are made, so that they go
	// in reverse.
	WaylandProxy<wl_surface> fSurface;
	WaylandProxy<wp_fractional_scale_v1> fFractional;
	WaylandProxy<wp_viewport> fViewport;
	WaylandProxy<xdg_surface> fXdgSurface;
	WaylandProxy<xdg_toplevel> fToplevel;
	WaylandProxy<xdg_popup> fPopup;
	WaylandProxy<zxdg_toplevel_decoration_v1> fDecoration;
	WaylandProxy<wl_callback> fFrameCallback;
	WaylandProxy<xdg_activation_token_v1> fActivationToken;
	std::vector<wl_output*> fEntered;
	bool fLostOutputs = false;	 // was on outputs, and is on none now
	int32 fPreferredScale = 0;	 // 0 until the compositor says
	uint32 fFractionalScale = 0; // 120ths; 0 until the compositor says
	int32 fKitScale = 0;		 // what the kit draws at; 0 before its first frame
	int32 fBufferScale = 1;		 // as last committed
	int32 fDestinationWidth = 0; // the viewport's, 0 when unset
	int32 fDestinationHeight = 0;
	std::array<std::unique_ptr<WaylandBuffer>, 2> fBuffers;
	std::unique_ptr<WaylandTitleBar> fTitleBar;
	bool fFullscreen = false;
	bool fServerDecorated = false; // as the compositor's last word said
	bool fShown = false;
	bool fConfigured = false;

	// Filled by Present on the window's thread, shown by the host thread.
	std::mutex fFrameLock;
	gfx::PixelBuffer fShownFrame;
	std::vector<gfx::IntRect> fDamage;
	bool fFlushPosted = false;
};

} // namespace host::wayland

#endif
