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
// Globals that go away: an output is dropped (its windows take the scale of
// the outputs left, and a pick on it ends); the seat is let go, with its
// pointer, keyboard and devices, ending the drag and the pick it drove; a
// later seat is taken up. At the end every object goes, then the globals in
// reverse, before the connection.
// Lacks: more than one seat at a time; the size of outputs other than the
// first.
// Positions are the kit's own idea: a compositor places toplevels itself, so
// MoveTo and the frames' left-top are requests it may ignore.

#include "host/Host.h"
#include "host/HostJobs.h"
#include "host/HostModule.h"
#include "host/portal/PortalPick.h"
#include "host/wayland/WaylandLaunch.h"
#include "host/wayland/WaylandProxy.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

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
	wl_compositor* Compositor() const { return fGlobals.compositor; }
	wl_subcompositor* Subcompositor() const { return fGlobals.subcompositor; }
	wl_shm* Shm() const { return fGlobals.shm; }
	xdg_wm_base* WmBase() const { return fGlobals.wmBase; }
	zxdg_decoration_manager_v1* Decorations() const { return fGlobals.decorations; }
	// Both or neither: a fractional scale is drawn at the next whole one and
	// shown through a viewport.
	wp_fractional_scale_manager_v1* FractionalScales() const { return fGlobals.fractionalScales; }
	wp_viewporter* Viewporter() const { return fGlobals.viewporter; }
	// The output's scale as it last said; 0 for one we do not know.
	int32 OutputScale(wl_output* output) const;
	// The output's wl_output transform, 0 (normal) for one we do not know.
	int32 OutputTransform(wl_output* output) const;
	std::vector<wl_output*> Outputs() const;
	// The largest scale of the outputs there are, 0 for none.
	int32 LargestOutputScale() const;
	// Both or neither.
	zwlr_screencopy_manager_v1* ScreenCopy() const { return fGlobals.screenCopy; }
	zwlr_layer_shell_v1* LayerShell() const { return fGlobals.layerShell; }
	// The native pick in progress, or NULL.
	WaylandScreenPick* ScreenPick() const;
	// NULL while the compositor offers none.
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
	// Windows by an id of their own, which no later window takes: a job or a
	// compositor's answer that outlives its window finds NULL.
	uint32 IdOf(WaylandWindow* window) const;
	WaylandWindow* WindowById(uint32 id) const;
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
	// The compositor's answer to a window's own token request.
	void ActivateWith(WaylandWindow* window, const char* token);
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
	bool HasNativePick() const { return ScreenCopy() != nullptr && LayerShell() != nullptr; }
	void BindOutput(wl_registry* registry, uint32 name, uint32 version);
	void BindSeat(wl_registry* registry, uint32 name, uint32 version);
	void TakeSeat();
	void LetSeatGo();
	void DropOutput(uint32 name);
	void ConnectionLost();
	void Disconnect();

	wl_display* fDisplay;
	const host::TextPainter fText;
	// Bound in the order the compositor lists them. None depends on another;
	// at the end they go in the reverse of this order, the registry last.
	struct Globals
	{
		WaylandProxy<wl_registry> registry;
		WaylandProxy<wl_compositor> compositor;
		WaylandProxy<wl_subcompositor> subcompositor;
		WaylandProxy<wl_shm> shm;
		WaylandProxy<xdg_wm_base> wmBase;
		WaylandProxy<zxdg_decoration_manager_v1> decorations;
		WaylandProxy<xdg_activation_v1> activation;
		WaylandProxy<wp_fractional_scale_manager_v1> fractionalScales;
		WaylandProxy<wp_viewporter> viewporter;
		WaylandProxy<zwlr_screencopy_manager_v1> screenCopy;
		WaylandProxy<zwlr_layer_shell_v1> layerShell;
		WaylandProxy<wl_data_device_manager> dataDevices;
		WaylandProxy<zwp_primary_selection_device_manager_v1> primaryDevices;
	} fGlobals;
	WaylandLaunch fLaunch;
	int fLaunchFd = -1; // host thread
	// The seat and the outputs, each with its global's name, which its
	// removal gives.
	WaylandProxy<wl_seat> fSeat;
	uint32 fSeatName = 0;
	std::atomic<bool> fHasPrimary = false; // read on any thread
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
	struct Output
	{
		WaylandProxy<wl_output> proxy;
		int32 shown = 1;
		int32 pending = 1; // takes effect at the output's done event
		int32 transform = 0;
		bool first = false; // its size is the screen's
	};
	const Output* FindOutput(wl_output* output) const;
	Output* FindOutput(wl_output* output);
	std::map<uint32, Output> fOutputs; // by their global's name
	bool fHaveFirstOutput = false;
	bool fRunning = false; // from then on Scale() stays as it is
	std::map<wl_surface*, WaylandWindow*> fWindows;
	std::map<uint32, WaylandWindow*> fWindowIds;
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
