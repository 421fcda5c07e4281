#ifndef HOST_WAYLAND_WAYLAND_DISPLAY_H
#define HOST_WAYLAND_WAYLAND_DISPLAY_H

// The Wayland display: the connection and the host thread that alone talks
// to it.
// Implements: connecting (NULL when no compositor answers) and binding the
// globals in two round trips, the outputs' integer scales (a change told to
// the windows on it; new windows start at the first one's, and its size is
// the screen's), the host thread's jobs, the poll loop (the connection, the
// wake-up, key repeat, the pipes of the clipboard, the primary selection and
// of drags with their deadlines), windows by surface, the pointer snapshot, shutdown and the lost
// connection (a protocol error is reported, and the program quits).
// Single launch through a socket; coming forward through xdg_activation_v1.
// Picks from the screen: natively where the compositor offers screen copies
// and layer surfaces (WaylandScreenPick), else through the desktop portal
// (WaylandPick.cpp).
// Drags and drops through the compositor, to and from other programs too.
// Lacks: more than one seat; the size of outputs other than the first;
// outputs that go away are only forgotten (and end a pick).
// Positions are the kit's own idea: a compositor places toplevels itself, so
// MoveTo and the frames' left-top are requests it may ignore.

#include "host/Host.h"
#include "host/HostJobs.h"
#include "host/HostModule.h"
#include "host/portal/PortalPick.h"
#include "host/wayland/WaylandLaunch.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

struct wl_data_device_manager;
struct zwp_primary_selection_device_manager_v1;
struct wl_display;
struct wl_registry;
struct wl_compositor;
struct wl_subcompositor;
struct wl_shm;
struct wl_seat;
struct wl_output;
struct wl_surface;
struct xdg_wm_base;
struct zxdg_decoration_manager_v1;
struct xdg_activation_v1;
struct wp_fractional_scale_manager_v1;
struct wp_viewporter;
struct zwlr_screencopy_manager_v1;
struct zwlr_layer_shell_v1;

namespace host::wayland {

class WaylandClipboard;
class WaylandDataDevice;
class WaylandDrag;
class WaylandDrop;
class WaylandInput;
class WaylandPrimary;
class WaylandScreenPick;
class WaylandTitleBar;
class WaylandWindow;

class WaylandDisplay final : public host::Display
{
public:
	// NULL when WAYLAND_DISPLAY names no compositor that answers with the
	// globals a window needs.
	// `text` draws the program's text (the title bars').
	static WaylandDisplay* Connect(const host::TextPainter& text);

	// host::Display, any thread.
	host::Window* CreateWindow(const WindowSpec& request, EventSink* sink) override;
	int32 Scale() override { return fScale; }
	bool KnowsScreenPositions() override { return false; }
	void GetPointer(BPoint* where, uint32* buttons) override;
	BRect ScreenFrame() override { return fScreenFrame; }
	void SetClipboard(const char* text, int32 length) override;
	void RequestClipboard(host::Window* window) override;
	bool HasPrimary() override;
	void SetPrimary(const char* text, int32 length) override;
	void RequestPrimary(host::Window* window) override;
	void StartDrag(host::Window* source, SharedOffer offer, const gfx::PixelBuffer& image,
				   BPoint offset) override;
	bool ClaimSingleLaunch(const char* signature) override;
	// Our own pick where the compositor lets us read the screen and cover
	// it, else the desktop portal's.
	bool CanPick() override;
	bool StartPick(host::Window* parent, PickSink* sink) override;
	void CancelPick() override;
	void Shutdown() override;

	// For the windows. Post queues a job for the host thread; Call also waits
	// for it (at once when already on the host thread, never once it ended).
	void Post(std::function<void()> job) { fJobs.Post(std::move(job)); }
	void Call(std::function<void()> job) { fJobs.Call(std::move(job)); }
	// What the comments "host thread" ask for; checked in debug builds.
	bool OnHostThread() const { return fJobs.OnThread(); }

	// Host thread.
	wl_compositor* Compositor() const { return fCompositor; }
	wl_subcompositor* Subcompositor() const { return fSubcompositor; }
	wl_shm* Shm() const { return fShm; }
	xdg_wm_base* WmBase() const { return fWmBase; }
	zxdg_decoration_manager_v1* Decorations() const { return fDecorations; }
	// Both or neither: a fractional scale is drawn at the next whole one and
	// shown through a viewport.
	wp_fractional_scale_manager_v1* FractionalScales() const { return fFractionalScales; }
	wp_viewporter* Viewporter() const { return fViewporter; }
	// The output's scale as it last said; 0 for one we do not know.
	int32 OutputScale(wl_output* output) const;
	// The output's wl_output transform, 0 (normal) for one we do not know.
	int32 OutputTransform(wl_output* output) const;
	std::vector<wl_output*> Outputs() const;
	// Both or neither.
	zwlr_screencopy_manager_v1* ScreenCopy() const { return fScreenCopy; }
	zwlr_layer_shell_v1* LayerShell() const { return fLayerShell; }
	// The native pick in progress, or NULL.
	WaylandScreenPick* ScreenPick() const;
	wl_seat* Seat() const { return fSeat; }
	const host::TextPainter& Text() const { return fText; }
	WaylandInput& Input() { return *fInput; }
	WaylandDrag& Drag() { return *fDrag; }
	void Register(wl_surface* surface, WaylandWindow* window);
	void Unregister(wl_surface* surface);
	WaylandWindow* WindowOf(wl_surface* surface) const;
	void RegisterTitleBar(wl_surface* surface, WaylandTitleBar* bar) { fTitleBars[surface] = bar; }
	void UnregisterTitleBar(wl_surface* surface);
	WaylandTitleBar* TitleBarOf(wl_surface* surface) const;
	bool Exists(WaylandWindow* window) const;
	// A shown window whose frame, as the kit knows it, holds the point.
	WaylandWindow* WindowAt(BPoint screen) const;
	// The normal window that had the keyboard last, else any normal window.
	WaylandWindow* OwnerWindow() const;
	void NoteActive(WaylandWindow* window) { fLastActive = window; }
	// The menu that holds the seat, as an X pointer and keyboard grab does.
	WaylandWindow* OpenPopUp() const { return fOpenPopUp; }
	void SetOpenPopUp(WaylandWindow* window) { fOpenPopUp = window; }
	// Asks the compositor to bring the window forward, with the desktop's
	// token or, for "", one of our own.
	void Activate(WaylandWindow* window, const std::string& token);
	void ForgetWindow(WaylandWindow* window);
	void UpdatePointer(BPoint screen, uint32 buttons);

	// Registry callbacks.
	void OnGlobal(wl_registry* registry, uint32 name, const char* interface, uint32 version);
	void OnGlobalRemove(uint32 name);
	void OnOutputScale(wl_output* output, int32 scale);
	void OnOutputTransform(wl_output* output, int32 transform);
	void OnOutputDone(wl_output* output);
	void OnOutputMode(int32 width, int32 height);

private:
	WaylandDisplay(wl_display* display, const host::TextPainter& text);
	bool Bind();
	void Run();
	int PipeTimeoutMs() const;
	bool HasNativePick() const { return fScreenCopy != nullptr && fLayerShell != nullptr; }
	void ConnectionLost();

	wl_display* fDisplay;
	const host::TextPainter fText;
	wl_registry* fRegistry = nullptr;
	wl_compositor* fCompositor = nullptr;
	wl_subcompositor* fSubcompositor = nullptr;
	wl_shm* fShm = nullptr;
	xdg_wm_base* fWmBase = nullptr;
	zxdg_decoration_manager_v1* fDecorations = nullptr;
	xdg_activation_v1* fActivation = nullptr;
	wp_fractional_scale_manager_v1* fFractionalScales = nullptr;
	wp_viewporter* fViewporter = nullptr;
	zwlr_screencopy_manager_v1* fScreenCopy = nullptr;
	zwlr_layer_shell_v1* fLayerShell = nullptr;
	WaylandLaunch fLaunch;
	int fLaunchFd = -1; // host thread
	wl_seat* fSeat = nullptr;
	wl_output* fOutput = nullptr;
	wl_data_device_manager* fDataDevices = nullptr;
	zwp_primary_selection_device_manager_v1* fPrimaryDevices = nullptr;
	std::unique_ptr<WaylandInput> fInput;
	std::unique_ptr<WaylandDataDevice> fDataDevice;
	std::unique_ptr<WaylandClipboard> fClipboard;
	std::unique_ptr<WaylandPrimary> fPrimary;
	std::unique_ptr<WaylandDrag> fDrag;
	std::unique_ptr<WaylandDrop> fDrop;
	portal::PortalPick fPortal;
	std::unique_ptr<WaylandScreenPick> fScreenPick; // host thread
	int32 fScale = 1;
	int32 fModeWidth = 1024;
	int32 fModeHeight = 768;
	BRect fScreenFrame = BRect(0, 0, 1023, 767);

	// Host thread only.
	struct OutputScales
	{
		int32 shown = 1;
		int32 pending = 1; // takes effect at the output's done event
		int32 transform = 0;
	};
	std::map<wl_output*, OutputScales> fOutputScales;
	std::map<uint32, wl_output*> fOutputNames; // by their global's name
	bool fRunning = false;					   // from then on Scale() stays as it is
	std::map<wl_surface*, WaylandWindow*> fWindows;
	std::map<wl_surface*, WaylandTitleBar*> fTitleBars;
	WaylandWindow* fLastActive = nullptr;
	WaylandWindow* fOpenPopUp = nullptr;

	std::thread fThread;
	HostJobs fJobs;

	std::mutex fPointerLock;
	BPoint fPointer;
	uint32 fButtons = 0;
};

} // namespace host::wayland

#endif
