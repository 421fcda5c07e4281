// The Wayland display and its thread.

#include "host/wayland/WaylandDisplay.h"

#include "host/wayland/WaylandClipboard.h"
#include "host/wayland/WaylandDataDevice.h"
#include "host/wayland/WaylandDrag.h"
#include "host/wayland/WaylandDrop.h"
#include "host/wayland/WaylandInput.h"
#include "host/wayland/WaylandPrimary.h"
#include "host/wayland/WaylandScreenPick.h"
#include "host/wayland/WaylandWindow.h"
#include "support/KitAssert.h"

#include <OS.h>

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace host::wayland {

namespace {

// Connects to the compositor, binds its globals and runs the one thread that talks to it. Connect
// builds the display and Bind makes two round trips, creates the helpers and starts the thread;
// Run then alternates between queued jobs, Wayland events and the helpers' pipes until a stop or a
// lost connection. Calls from other threads copy what they need and post a job. What other threads
// read directly is fixed before the thread starts, atomic, or under a lock. Helpers are made after
// the globals they use and destroyed before them.
void Global(void* data, wl_registry* registry, uint32 name, const char* interface, uint32 version)
{
	static_cast<WaylandDisplay*>(data)->OnGlobal(registry, name, interface, version);
}

void GlobalRemove(void* data, wl_registry*, uint32 name)
{
	static_cast<WaylandDisplay*>(data)->OnGlobalRemove(name);
}

const wl_registry_listener kRegistryListener = {Global, GlobalRemove};

void Ping(void*, xdg_wm_base* base, uint32 serial)
{
	// The answer must carry the ping's serial; a client that does not answer is taken for hung.
	xdg_wm_base_pong(base, serial);
}

const xdg_wm_base_listener kWmBaseListener = {Ping};

void OutputGeometry(void* data, wl_output* output, int32, int32, int32, int32, int32, const char*,
					const char*, int32 transform)
{
	static_cast<WaylandDisplay*>(data)->OnOutputTransform(output, transform);
}

void OutputMode(void* data, wl_output*, uint32 flags, int32 width, int32 height, int32)
{
	// An output may list several modes, and just the current one gives the size.
	if (flags & WL_OUTPUT_MODE_CURRENT)
		static_cast<WaylandDisplay*>(data)->OnOutputMode(width, height);
}

void OutputDone(void* data, wl_output* output)
{
	static_cast<WaylandDisplay*>(data)->OnOutputDone(output);
}

void OutputScale(void* data, wl_output* output, int32 factor)
{
	static_cast<WaylandDisplay*>(data)->OnOutputScale(output, factor);
}

// Mode events arrive for the other outputs too, so their slot needs a function even though nothing
// is done.
void NoOutputMode(void*, wl_output*, uint32, int32, int32, int32) {}

// Name and description come from version 4, not bound. Only the first
// output's size is the screen's.
const wl_output_listener kFirstOutputListener = {OutputGeometry, OutputMode, OutputDone,
												 OutputScale,	 nullptr,	 nullptr};
const wl_output_listener kOutputListener = {OutputGeometry, NoOutputMode, OutputDone,
											OutputScale,	nullptr,	  nullptr};

// The surfaces' preferred scale came with version 6.
#ifdef WL_SURFACE_PREFERRED_BUFFER_SCALE_SINCE_VERSION
constexpr uint32 kCompositorVersion = 6;
#else
// With older headers the surface listener has no slots for the version 6 events; bound at 4, the
// compositor does not send them.
constexpr uint32 kCompositorVersion = 4;
#endif

// Binds at the lower of the two versions, since asking for more than is offered is a protocol
// error: an output offered at 4 and wanted at 2 is bound at 2, a seat offered at 3 and wanted at 5
// at 3.
template <typename T>
void BindGlobal(WaylandProxy<T>* global, wl_registry* registry, uint32 name,
				const wl_interface* interface, uint32 offered, uint32 wanted)
{
	// A second of a kind we keep one of is not bound.
	if (*global != nullptr)
		return;
	global->Reset(
		static_cast<T*>(wl_registry_bind(registry, name, interface, std::min(offered, wanted))));
}

} // namespace

WaylandDisplay* WaylandDisplay::Connect(const host::TextPainter& text)
{
	// For a null name libwayland looks in the environment, at WAYLAND_DISPLAY first of all for a
	// socket's name.
	wl_display* display = wl_display_connect(nullptr);
	if (display == nullptr)
		return nullptr;
	// A compositor that answers but lacks a global we need leaves the choice
	// to X11; nothing of the attempt may stay behind.
	std::unique_ptr<WaylandDisplay> result(new WaylandDisplay(display, text));
	if (result->Bind())
		return result.release();
	// Bind fails only before it starts the thread, so Disconnect can run here on the caller's
	// thread. It must come before the object is deleted, since proxies have to go while the
	// connection is still there.
	result->Disconnect();
	return nullptr;
}

WaylandDisplay::WaylandDisplay(wl_display* display, const host::TextPainter& text)
	: fDisplay(display), fText(text)
{
}

bool WaylandDisplay::Bind()
{
	fGlobals.registry.Reset(wl_display_get_registry(fDisplay));
	wl_registry_add_listener(fGlobals.registry, &kRegistryListener, this);
	// The globals, then what the output and the seat say of themselves.
	if (wl_display_roundtrip(fDisplay) < 0)
		return false;
	// These three are what a window cannot do without. The other globals may stay null, and their
	// users have to test for that.
	if (Compositor() == nullptr || Shm() == nullptr || WmBase() == nullptr)
		return false;
	// Each helper comes after those it is given: the drag takes the data device, the drop takes
	// both.
	fInput = std::make_unique<WaylandInput>(*this);
	fDataDevice = std::make_unique<WaylandDataDevice>(fGlobals.dataDevices);
	fClipboard = std::make_unique<WaylandClipboard>(*fDataDevice,
													[](WaylandWindow* window, SharedOffer answer) {
														Event event;
														event.type = EventType::ClipboardText;
														event.when = system_time();
														event.offer = std::move(answer);
														window->Deliver(event);
													});
	fDrag = std::make_unique<WaylandDrag>(*this, *fDataDevice);
	fDrop = std::make_unique<WaylandDrop>(*this, *fDataDevice, *fDrag);
	// Set before the round trip below, which can already bring the device's first selection.
	fDataDevice->Route(fClipboard.get(), fDrop.get());
	fPrimary = std::make_unique<WaylandPrimary>(fGlobals.primaryDevices,
												[](WaylandWindow* window, SharedOffer answer) {
													Event event;
													event.type = EventType::PrimaryText;
													event.when = system_time();
													event.offer = std::move(answer);
													window->Deliver(event);
												});
	// A seat found in the first round trip was bound before the helpers existed, so BindSeat left
	// this step to be done here. Without a seat they are handed null.
	TakeSeat();
	// The outputs' modes and scales arrive while fRunning is still false, which is what lets them
	// set the screen's size and starting scale.
	if (wl_display_roundtrip(fDisplay) < 0)
		return false;
	// Set before the thread starts: from here on fScale and fScreenFrame are no longer written, so
	// other threads can read them without a lock.
	fRunning = true;
	fThread = std::thread([this] { Run(); });
	fJobs.SetThread(fThread.get_id());
	return true;
}

// Runs for the list at start and again for a global that appears later. The last number given to
// BindGlobal is the highest version wanted, and an interface not named here stays unbound.
void WaylandDisplay::OnGlobal(wl_registry* registry, uint32 name, const char* interface,
							  uint32 version)
{
	Globals& g = fGlobals;
	// A compositor older than 4 is not bound at all; Bind then finds none and Connect returns
	// NULL.
	if (strcmp(interface, wl_compositor_interface.name) == 0 && version >= 4) {
		BindGlobal(&g.compositor, registry, name, &wl_compositor_interface, version,
				   kCompositorVersion);
	} else if (strcmp(interface, wl_subcompositor_interface.name) == 0) {
		BindGlobal(&g.subcompositor, registry, name, &wl_subcompositor_interface, version, 1);
	} else if (strcmp(interface, wl_shm_interface.name) == 0) {
		BindGlobal(&g.shm, registry, name, &wl_shm_interface, version, 1);
	} else if (strcmp(interface, xdg_wm_base_interface.name) == 0 && g.wmBase == nullptr) {
		// The branch tests for null itself because a listener is added right after: a second
		// global would otherwise try to add one to the proxy that already has it.
		BindGlobal(&g.wmBase, registry, name, &xdg_wm_base_interface, version, 2);
		xdg_wm_base_add_listener(g.wmBase, &kWmBaseListener, this);
	} else if (strcmp(interface, zxdg_decoration_manager_v1_interface.name) == 0) {
		BindGlobal(&g.decorations, registry, name, &zxdg_decoration_manager_v1_interface, version,
				   1);
	} else if (strcmp(interface, xdg_activation_v1_interface.name) == 0) {
		BindGlobal(&g.activation, registry, name, &xdg_activation_v1_interface, version, 1);
	} else if (strcmp(interface, zwp_primary_selection_device_manager_v1_interface.name) == 0) {
		BindGlobal(&g.primaryDevices, registry, name,
				   &zwp_primary_selection_device_manager_v1_interface, version, 1);
	} else if (strcmp(interface, wl_data_device_manager_interface.name) == 0) {
		BindGlobal(&g.dataDevices, registry, name, &wl_data_device_manager_interface, version, 3);
	} else if (strcmp(interface, wl_seat_interface.name) == 0) {
		BindSeat(registry, name, version);
	} else if (strcmp(interface, wp_fractional_scale_manager_v1_interface.name) == 0) {
		BindGlobal(&g.fractionalScales, registry, name, &wp_fractional_scale_manager_v1_interface,
				   version, 1);
	} else if (strcmp(interface, wp_viewporter_interface.name) == 0) {
		BindGlobal(&g.viewporter, registry, name, &wp_viewporter_interface, version, 1);
	} else if (strcmp(interface, zwlr_screencopy_manager_v1_interface.name) == 0) {
		BindGlobal(&g.screenCopy, registry, name, &zwlr_screencopy_manager_v1_interface, version,
				   1);
	} else if (strcmp(interface, zwlr_layer_shell_v1_interface.name) == 0) {
		BindGlobal(&g.layerShell, registry, name, &zwlr_layer_shell_v1_interface, version, 1);
	} else if (strcmp(interface, wl_output_interface.name) == 0) {
		BindOutput(registry, name, version);
	}
}

void WaylandDisplay::BindOutput(wl_registry* registry, uint32 name, uint32 version)
{
	// Creates the entry under the registry's name, the one thing a later removal tells us. Map
	// entries do not move, so the proxy stays put.
	Output& output = fOutputs[name];
	BindGlobal(&output.proxy, registry, name, &wl_output_interface, version, 2);
	// At most one output is first, and just one announced before the thread runs. A monitor
	// plugged in later cannot change the screen's size.
	output.first = !fRunning && !fHaveFirstOutput;
	fHaveFirstOutput = fHaveFirstOutput || output.first;
	wl_output_add_listener(output.proxy, output.first ? &kFirstOutputListener : &kOutputListener,
						   this);
}

// One seat at a time: a second is taken up only once the first went.
void WaylandDisplay::BindSeat(wl_registry* registry, uint32 name, uint32 version)
{
	if (fSeat != nullptr)
		return;
	BindGlobal(&fSeat, registry, name, &wl_seat_interface, version, 5);
	fSeatName = name;
	// In the first round trip there are no helpers yet and Bind calls TakeSeat itself; a seat that
	// comes later is handed on from here.
	if (fInput != nullptr)
		TakeSeat();
}

// The seat's input and devices follow it.
void WaylandDisplay::TakeSeat()
{
	fInput->SetSeat(fSeat);
	fDataDevice->SetSeat(fSeat);
	fPrimary->SetSeat(fSeat);
	// HasPrimary is asked on any thread while fPrimary belongs to the host thread, hence the
	// atomic copy.
	fHasPrimary = fPrimary->Valid();
}

// What the seat drove ends first: a drag or a pick cannot go on without its
// pointer, and held keys and buttons are let go.
void WaylandDisplay::LetSeatGo()
{
	// The pick is cancelled but not freed here; the loop frees it once it has ended.
	if (fScreenPick != nullptr)
		fScreenPick->Cancel();
	fDrag->Cancel();
	fInput->SetSeat(nullptr);
	fDataDevice->SetSeat(nullptr);
	fPrimary->SetSeat(nullptr);
	fHasPrimary = false;
	// The seat's proxy goes after the pointer, keyboard and devices made from it.
	fSeat.Reset();
	fSeatName = 0;
}

const WaylandDisplay::Output* WaylandDisplay::FindOutput(wl_output* output) const
{
	// Output events carry the proxy and not the name that keys the map, so this searches.
	for (const auto& [name, known] : fOutputs) {
		if (known.proxy == output)
			return &known;
	}
	return nullptr;
}

WaylandDisplay::Output* WaylandDisplay::FindOutput(wl_output* output)
{
	// as_const picks the const overload; without it the method would call itself without end. The
	// cast is sound because this object is not const.
	return const_cast<Output*>(std::as_const(*this).FindOutput(output));
}

void WaylandDisplay::OnOutputScale(wl_output* output, int32 scale)
{
	Output* known = FindOutput(output);
	if (known == nullptr)
		return;
	// The range keeps a scale of 0 from reaching the division in OnOutputMode, and a scale of 7
	// counts as 4. It stays pending until the done event, so that an output's changes apply
	// together.
	known->pending = std::clamp<int32>(scale, 1, 4);
	// Version 1 outputs send no done event.
	if (wl_output_get_version(output) < WL_OUTPUT_DONE_SINCE_VERSION)
		OnOutputDone(output);
}

// Windows are told of a change; the scale new windows start at is the first
// output's when we connected (Scale() is read on any thread).
void WaylandDisplay::OnOutputDone(wl_output* output)
{
	// A done event also closes changes of mode or geometry; with the scale as before, the windows
	// need not hear of it.
	Output* scales = FindOutput(output);
	if (scales == nullptr || scales->shown == scales->pending)
		return;
	scales->shown = scales->pending;
	if (scales->first && !fRunning) {
		fScale = scales->shown;
		// The mode may have come before the scale. Zeros keep the stored mode and work out the
		// frame again with the new scale.
		OnOutputMode(0, 0);
	}
	// The loop runs over a copy, so a window that registers or unregisters in its handler cannot
	// invalidate the iterator.
	std::map<wl_surface*, WaylandWindow*> windows = fWindows;
	for (auto& [surface, window] : windows)
		window->OnOutputScale(output);
}

int32 WaylandDisplay::OutputScale(wl_output* output) const
{
	const Output* known = FindOutput(output);
	return known != nullptr ? known->shown : 0;
}

// Of the globals only the outputs and the seat come and go on a desktop;
// the others stay until the compositor does.
void WaylandDisplay::OnGlobalRemove(uint32 name)
{
	KIT_ASSERT(OnHostThread() && "host thread only");
	if (fSeat != nullptr && name == fSeatName)
		LetSeatGo();
	else if (fOutputs.count(name) > 0)
		DropOutput(name);
}

// A pick that covers the output ends; the windows on it forget it before it
// goes and take their scale from the outputs they are still on.
void WaylandDisplay::DropOutput(uint32 name)
{
	// OnGlobalRemove has checked the name, so at() does not throw. The pointer is good until the
	// erase at the end, which is why the pick and the windows are told first.
	wl_output* output = fOutputs.at(name).proxy;
	if (WaylandScreenPick* pick = ScreenPick())
		pick->OnOutputGone(output);
	std::map<wl_surface*, WaylandWindow*> windows = fWindows;
	for (auto& [surface, window] : windows)
		window->OnLeave(output);
	fOutputs.erase(name);
}

void WaylandDisplay::OnOutputTransform(wl_output* output, int32 transform)
{
	// The protocol has eight transforms, 0 to 7. Unlike the scale, this takes effect at once and
	// not at the done event.
	if (Output* known = FindOutput(output))
		known->transform = std::clamp<int32>(transform, 0, 7);
}

int32 WaylandDisplay::OutputTransform(wl_output* output) const
{
	const Output* known = FindOutput(output);
	return known != nullptr ? known->transform : 0;
}

std::vector<wl_output*> WaylandDisplay::Outputs() const
{
	std::vector<wl_output*> outputs;
	for (const auto& [name, output] : fOutputs)
		outputs.push_back(output.proxy);
	return outputs;
}

int32 WaylandDisplay::LargestOutputScale() const
{
	int32 largest = 0;
	for (const auto& [name, output] : fOutputs)
		largest = std::max(largest, output.shown);
	return largest;
}

WaylandScreenPick* WaylandDisplay::ScreenPick() const
{
	// An ended pick may still be allocated until the loop gets to it; callers see it as gone.
	return fScreenPick != nullptr && !fScreenPick->Ended() ? fScreenPick.get() : nullptr;
}

// The screen's size in units; the mode is in device pixels. Kept as it was
// at start-up, since any thread reads it.
void WaylandDisplay::OnOutputMode(int32 width, int32 height)
{
	if (fRunning)
		return;
	if (width > 0 && height > 0) {
		fModeWidth = width;
		fModeHeight = height;
	}
	// The right and bottom edges are inclusive, hence the -1: a mode of 3840x2160 at scale 2 gives
	// 0, 0, 1919, 1079. The division is in integers and drops a remainder, so 1366 at scale 4
	// gives a right edge of 340.
	fScreenFrame = BRect(0, 0, fModeWidth / fScale - 1, fModeHeight / fScale - 1);
}

// The loop.

void WaylandDisplay::Run()
{
	for (;;) {
		// Jobs run first, so the requests they make go out with the flush below before the thread
		// sleeps.
		fJobs.RunQueued();
		// prepare_read refuses while events are queued. They are dispatched until none is left, or
		// poll could sleep with events already waiting in memory.
		while (wl_display_prepare_read(fDisplay) != 0) {
			if (wl_display_dispatch_pending(fDisplay) < 0)
				return ConnectionLost();
		}
		wl_display_flush(fDisplay);
		// Asked after the dispatching, since a listener may have posted a job in the meantime.
		HostJobs::Next next = fJobs.WhatNext();
		if (next != HostJobs::Next::kWait) {
			// A prepared read has to end in a read or a cancel before the next turn prepares
			// another.
			wl_display_cancel_read(fDisplay);
			if (next == HostJobs::Next::kStop)
				break;
			continue;
		}
		// The first four places are fixed and read by index below; the helpers append theirs
		// behind them.
		std::vector<pollfd> fds = {{wl_display_get_fd(fDisplay), POLLIN, 0},
								   {fJobs.WakeFd(), POLLIN, 0},
								   {fInput->RepeatFd(), POLLIN, 0}};
		// The descriptor is -1 until a single launch is claimed, and poll skips negative ones.
		fds.push_back({fLaunchFd, POLLIN, 0});
		fClipboard->AddPollFds(&fds);
		fPrimary->AddPollFds(&fds);
		fDrag->AddPollFds(&fds);
		fDrop->AddPollFds(&fds);
		// Sleeps until a descriptor is ready or the nearest deadline; with -1 there is no time
		// limit.
		poll(fds.data(), nfds_t(fds.size()), PipeTimeoutMs());
		// A hang-up or an error also leads to the read, which fails and so reveals the lost
		// connection. Cancelling instead would make poll return at once, over and over.
		if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
			if (wl_display_read_events(fDisplay) < 0)
				return ConnectionLost();
		} else {
			wl_display_cancel_read(fDisplay);
		}
		// read_events merely queues what it read; the listeners run here.
		if (wl_display_dispatch_pending(fDisplay) < 0)
			return ConnectionLost();
		if (fds[1].revents & POLLIN)
			fJobs.TakeWake();
		if (fds[2].revents & POLLIN)
			fInput->OnRepeat();
		std::string token;
		// Another launch has sent its token. Activate does nothing when there is no owner window.
		if ((fds[3].revents & POLLIN) && fLaunch.Accept(&token))
			Activate(OwnerWindow(), token);
		// The helpers are called after a timeout too, with nothing ready, so that they can act on
		// a deadline that has passed.
		fClipboard->OnPoll(fds);
		fPrimary->OnPoll(fds);
		fDrag->OnPoll(fds);
		fDrop->OnPoll(fds);
		// The pick is freed here and not where it ends, so it is not deleted from inside one of
		// its own callbacks.
		if (fScreenPick != nullptr) {
			fScreenPick->OnTimeout();
			if (fScreenPick->Ended())
				fScreenPick.reset();
		}
	}
	Disconnect();
	fJobs.Stop();
}

// Every object before what it was made from: the helpers' sources, offers,
// devices, pointer and keyboard, then the seat and the outputs, then the
// other globals in reverse and the registry last.
void WaylandDisplay::Disconnect()
{
	fScreenPick.reset();
	fDrop.reset();
	fDrag.reset();
	fPrimary.reset();
	fClipboard.reset();
	fDataDevice.reset();
	fInput.reset();
	fSeat.Reset();
	while (!fOutputs.empty())
		fOutputs.erase(std::prev(fOutputs.end()));
	{
		// The local's members are destroyed at the closing brace in the reverse of their
		// declaration: primaryDevices first, the registry last, all before the connection goes.
		Globals gone = std::move(fGlobals);
	}
	wl_display_disconnect(fDisplay);
	fDisplay = nullptr;
}

// The nearest deadline of the pipes to and from peers and of a pick, -1 for
// none.
int WaylandDisplay::PipeTimeoutMs() const
{
	// A timeout of 0 is due now and counts; -1 means no deadline. From -1, 400, -1, 250 and -1 the
	// result is 250.
	int nearest = -1;
	const int pick = fScreenPick != nullptr ? fScreenPick->TimeoutMs() : -1;
	for (int timeout : {fClipboard->TimeoutMs(), fPrimary->TimeoutMs(), fDrag->TimeoutMs(),
						fDrop->TimeoutMs(), pick}) {
		if (timeout >= 0 && (nearest < 0 || timeout < nearest))
			nearest = timeout;
	}
	return nearest;
}

// The compositor went away, or ended our connection for a protocol error:
// that one is our fault, so it is named for whoever reads the output.
void WaylandDisplay::ConnectionLost()
{
	int error = wl_display_get_error(fDisplay);
	const wl_interface* interface = nullptr;
	uint32 id = 0;
	// The interface and id mean something just for a protocol error, so both EPROTO and a non-null
	// interface are tested before they are printed.
	uint32 code = wl_display_get_protocol_error(fDisplay, &interface, &id);
	if (error == EPROTO && interface != nullptr) {
		fprintf(stderr, "%s: Wayland protocol error %u on %s@%u\n", program_invocation_short_name,
				code, interface->name, id);
	} else {
		fprintf(stderr, "%s: the Wayland compositor went away (%s)\n",
				program_invocation_short_name, strerror(error));
	}
	// The jobs stop before the loss is reported, so a Shutdown that follows from the report has
	// just the thread to join.
	fJobs.Stop();
	ReportLost();
}

// Windows.

host::Window* WaylandDisplay::CreateWindow(const WindowSpec& request, EventSink* sink)
{
	// The caller gets the window before it has a surface, which Create makes later on the host
	// thread.
	WaylandWindow* window = new WaylandWindow(*this, request, sink);
	Post([window] { window->Create(); });
	return window;
}

void WaylandDisplay::Register(wl_surface* surface, WaylandWindow* window)
{
	KIT_ASSERT(OnHostThread() && "host thread only");
	// Two indexes for one window: by surface for the compositor's events, by id for jobs that may
	// outlive it.
	fWindows[surface] = window;
	fWindowIds[window->Id()] = window;
}

void WaylandDisplay::Unregister(wl_surface* surface)
{
	KIT_ASSERT(OnHostThread() && "host thread only");
	auto found = fWindows.find(surface);
	if (found == fWindows.end())
		return;
	// The id is read through the entry, so this index is cleared before the entry itself is
	// erased.
	fWindowIds.erase(found->second->Id());
	fWindows.erase(found);
}

// Clears the bare pointers to a window that is going, here and in the helpers. The two window
// indexes are left to Unregister.
void WaylandDisplay::ForgetWindow(WaylandWindow* window)
{
	KIT_ASSERT(OnHostThread() && "host thread only");
	if (fLastActive == window)
		fLastActive = nullptr;
	if (fOpenPopUp == window)
		fOpenPopUp = nullptr;
	fInput->ForgetWindow(window);
	fClipboard->ForgetWindow(window);
	fPrimary->ForgetWindow(window);
	fDrag->ForgetWindow(window);
	fDrop->ForgetWindow(window);
}

WaylandWindow* WaylandDisplay::WindowOf(wl_surface* surface) const
{
	KIT_ASSERT(OnHostThread() && "host thread only");
	auto found = fWindows.find(surface);
	return found != fWindows.end() ? found->second : nullptr;
}

void WaylandDisplay::UnregisterTitleBar(wl_surface* surface)
{
	KIT_ASSERT(OnHostThread() && "host thread only");
	// The input hears of it while the bar can still be looked up by its surface.
	if (WaylandTitleBar* bar = TitleBarOf(surface))
		fInput->ForgetTitleBar(bar);
	fTitleBars.erase(surface);
}

WaylandTitleBar* WaylandDisplay::TitleBarOf(wl_surface* surface) const
{
	KIT_ASSERT(OnHostThread() && "host thread only");
	auto found = fTitleBars.find(surface);
	return found != fTitleBars.end() ? found->second : nullptr;
}

WaylandWindow* WaylandDisplay::OwnerWindow() const
{
	KIT_ASSERT(OnHostThread() && "host thread only");
	if (fLastActive != nullptr)
		return fLastActive;
	// The map is ordered by surface address, so with several normal windows shown the choice is
	// arbitrary.
	for (const auto& [surface, window] : fWindows) {
		if (window->Kind() == WindowKind::Normal && window->Shown())
			return window;
	}
	return nullptr;
}

// The pointer.

void WaylandDisplay::GetPointer(BPoint* where, uint32* buttons)
{
	// One lock for both, so the buttons belong to the position returned with them. Either argument
	// may be null.
	std::lock_guard lock(fPointerLock);
	if (where != nullptr)
		*where = fPointer;
	if (buttons != nullptr)
		*buttons = fButtons;
}

void WaylandDisplay::UpdatePointer(BPoint screen, uint32 buttons)
{
	std::lock_guard lock(fPointerLock);
	fPointer = screen;
	fButtons = buttons;
}

// The clipboard.

void WaylandDisplay::SetClipboard(const char* text, int32 length)
{
	// Copied before returning, as the caller's buffer need not outlive the call. The length
	// decides, not a terminating zero, and a negative one gives an empty text.
	std::string copy(text, size_t(std::max<int32>(length, 0)));
	// The serial is read inside the job because the input belongs to the host thread; the
	// compositor wants the serial of an input event with a new selection.
	Post([this, copy] { fClipboard->Set(copy, fInput->LastSerial()); });
}

void WaylandDisplay::RequestClipboard(host::Window* window)
{
	// The job carries the id and not the pointer: if the window is gone by the time it runs,
	// WindowById returns NULL and the request is dropped.
	const uint32 id = static_cast<WaylandWindow*>(window)->Id();
	Post([this, id] {
		if (WaylandWindow* requester = WindowById(id))
			fClipboard->Request(requester);
	});
}

bool WaylandDisplay::HasPrimary()
{
	return fHasPrimary;
}

void WaylandDisplay::SetPrimary(const char* text, int32 length)
{
	std::string copy(text, size_t(std::max<int32>(length, 0)));
	Post([this, copy] { fPrimary->Set(copy, fInput->LastSerial()); });
}

void WaylandDisplay::RequestPrimary(host::Window* window)
{
	const uint32 id = static_cast<WaylandWindow*>(window)->Id();
	Post([this, id] {
		if (WaylandWindow* requester = WindowById(id))
			fPrimary->Request(requester);
	});
}

// Drags.

void WaylandDisplay::StartDrag(host::Window* source, SharedOffer offer,
							   const gfx::PixelBuffer& image, BPoint offset)
{
	const uint32 id = static_cast<WaylandWindow*>(source)->Id();
	// The offer and the image are captured by value and last until the job runs. A source window
	// that went in the meantime reaches Start as NULL.
	Post([this, id, offer, image, offset] { fDrag->Start(WindowById(id), offer, image, offset); });
}

// Single launch.

bool WaylandDisplay::ClaimSingleLaunch(const char* signature)
{
	// The desktop's token for this launch serves the window that comes forward.
	const char* given = getenv("XDG_ACTIVATION_TOKEN");
	// Copied first, since unsetenv may invalidate what getenv returned.
	std::string token = given != nullptr ? given : "";
	// A token is meant for one launch; left in place, programs started from here would inherit it.
	unsetenv("XDG_ACTIVATION_TOKEN");
	if (!fLaunch.Claim(signature, token))
		return false;
	int fd = fLaunch.Fd();
	// Call waits for the job, so the descriptor is in the host thread's hands before this returns.
	Call([this, fd] { fLaunchFd = fd; });
	return true;
}

void WaylandDisplay::Activate(WaylandWindow* window, const std::string& token)
{
	KIT_ASSERT(OnHostThread() && "host thread only");
	if (window == nullptr || fGlobals.activation == nullptr || window->Surface() == nullptr)
		return;
	// A token that was handed in is spent at once. For an empty one a new token is requested
	// below, and the activation has to wait for the compositor's answer.
	if (!token.empty()) {
		xdg_activation_v1_activate(fGlobals.activation, token.c_str(), window->Surface());
		return;
	}
	xdg_activation_token_v1* request = xdg_activation_v1_get_activation_token(fGlobals.activation);
	// The user's latest input, from the window that has the keyboard; when
	// none of ours has it (a second launch came from elsewhere) the token says
	// nothing of either, and the compositor decides on what it knows.
	WaylandWindow* focused = fInput->KeyboardWindow();
	if (focused != nullptr && focused->Surface() != nullptr && fSeat != nullptr &&
		fInput->LastSerial() != 0) {
		xdg_activation_token_v1_set_serial(request, fInput->LastSerial(), fSeat);
		xdg_activation_token_v1_set_surface(request, focused->Surface());
	}
	// The window takes the request over before the commit sends it, so it is ready when the token
	// comes. Serial and surface must be set before the commit as well.
	window->AwaitActivation(request);
	xdg_activation_token_v1_commit(request);
}

void WaylandDisplay::ActivateWith(WaylandWindow* window, const char* token)
{
	KIT_ASSERT(OnHostThread() && "host thread only");
	// The answer comes later, and the window may have lost its surface by then.
	if (fGlobals.activation != nullptr && window->Surface() != nullptr)
		xdg_activation_v1_activate(fGlobals.activation, token, window->Surface());
}

WaylandWindow* WaylandDisplay::WindowAt(BPoint screen) const
{
	KIT_ASSERT(OnHostThread() && "host thread only");
	// Stacking is not known here: where frames overlap, the first in map order is returned, not
	// the topmost.
	for (const auto& [surface, window] : fWindows) {
		if (window->Shown() && window->Kind() != WindowKind::PopUp &&
			window->Frame().Contains(screen))
			return window;
	}
	return nullptr;
}

WaylandWindow* WaylandDisplay::WindowById(uint32 id) const
{
	KIT_ASSERT(OnHostThread() && "host thread only");
	auto found = fWindowIds.find(id);
	return found != fWindowIds.end() ? found->second : nullptr;
}

// The end.

void WaylandDisplay::Shutdown()
{
	// After a lost connection no posted job would run, so there is just the thread to wait for.
	// The joinable test lets Shutdown be called twice.
	if (fJobs.Stopped()) {
		if (fThread.joinable())
			fThread.join();
		return;
	}
	Post([this] {
		if (fScreenPick != nullptr)
			fScreenPick->Cancel();
		fScreenPick.reset();
		// A copy again, since a window that is destroyed may take itself out of fWindows.
		std::map<wl_surface*, WaylandWindow*> windows = fWindows;
		for (auto& [surface, window] : windows)
			window->Destroy();
		// Comes last in the job. The loop flushes the requests made here before it looks for the
		// stop, then disconnects and ends.
		fJobs.RequestStop();
	});
	if (fThread.joinable())
		fThread.join();
}

} // namespace host::wayland
