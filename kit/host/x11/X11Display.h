#ifndef HOST_X11_X11_DISPLAY_H
#define HOST_X11_X11_DISPLAY_H

// The X11 display: the connection and the host thread that alone talks to
// it.
// Implements: opening the connection (with one round trip for all the atoms),
// the visual, the host thread's jobs, the event loop (poll on the connection
// and the wake-up; the held motion's, the drag code's, the selections' and
// the pick's timeouts), event dispatch to small handlers and on to the
// windows' sinks, windows by id, the pointer snapshot, single launch, the
// clipboard's, the primary selection's and the pick's entry points, the desktop's device scale,
// shutdown and the lost connection.
// Lacks: more than one screen; multiple displays; a scale that changes while
// the program runs.

#include "host/Host.h"
#include "host/HostJobs.h"
#include "host/portal/PortalPick.h"
#include "host/x11/X11Atoms.h"
#include "host/x11/X11Clipboard.h"
#include "host/x11/X11Dnd.h"
#include "host/x11/X11Pick.h"
#include "host/x11/X11Surface.h"

#include <X11/Xlib.h>

#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace host::x11 {

class X11Window;

class X11Display final : public host::Display, public DndHost
{
public:
	X11Display();

	// host::Display, any thread.
	host::Window* CreateWindow(const WindowSpec& request, EventSink* sink) override;
	int32 Scale() override { return fScale; }
	void GetPointer(BPoint* where, uint32* buttons) override;
	void SetClipboard(const char* text, int32 length) override;
	void RequestClipboard(host::Window* window) override;
	bool HasPrimary() override { return true; }
	void SetPrimary(const char* text, int32 length) override;
	void RequestPrimary(host::Window* window) override;
	void StartDrag(host::Window* source, SharedOffer offer, const gfx::PixelBuffer& image,
				   BPoint offset) override;
	bool ClaimSingleLaunch(const char* signature) override;
	bool CanPick() override;
	bool StartPick(host::Window* parent, PickSink* sink) override;
	void CancelPick() override;
	BRect ScreenFrame() override { return fScreenFrame; }
	void Shutdown() override;

	// DndHost, host thread.
	::Display* XDisplay() override { return fX; }
	::Window Root() override { return fRoot; }
	EventSink* SinkFor(::Window xid) override;
	bool TakesDrops(::Window xid) override;
	::Time LastEventTime() override { return fLastTime; }
	void UpdatePointer(BPoint screen, uint32 buttons) override;
	const XButtonEvent* ReleaseSincePress() override;
	BPoint UnitsAt(::Window xid, int32 rootX, int32 rootY) override;

	// For the windows. Post queues a job for the host thread; Call also waits
	// for it (at once when already on the host thread, never once it ended).
	void Post(std::function<void()> job) { fJobs.Post(std::move(job)); }
	void Call(std::function<void()> job) { fJobs.Call(std::move(job)); }
	// What the comments "host thread" ask for; checked in debug builds.
	bool OnHostThread() const override { return fJobs.OnThread(); }
	const Atoms& Atom() const { return fAtoms; }
	const VisualFormat& Format() const { return fFormat; }
	Colormap ColormapForWindows() const { return fColormap; }
	// One GC serves every window: they share a visual and a depth.
	GC SharedGC(::Window drawable);
	void Register(X11Window* window);
	void Unregister(X11Window* window);
	X11Window* FirstNormalWindow() const;
	X11Window* LastActiveNormalWindow() const;
	void NoteActive(X11Window* window) { fLastActive = window; }
	Dnd& DragAndDrop() { return *fDnd; }

	void ConnectionLost();
	// A dialog went away: the keyboard goes to the dialog shown before it, or
	// without a window manager to the window the dialogs belong to.
	void HandOnKeyboard();

private:
	using Handler = void (X11Display::*)(XEvent&);
	static const std::array<Handler, LASTEvent>& Handlers();

	void ChooseVisual();
	int32 ReadDesktopScale(int32 screenWidth, int32 screenHeight);
	std::optional<int32> ReadXSettingsScale();
	void Run();
	void HandleEvents();
	void Dispatch(XEvent& event);
	X11Window* WindowOf(::Window xid) const;
	X11Window* GrabbingPopUp() const;
	void Deliver(X11Window* window, const Event& event);
	void NoteTime(const XEvent& event);

	void OnButton(XEvent& event);
	void OnMotion(XEvent& event);
	void PassHeldMotion();
	void PassDueMotion();
	int HeldMotionTimeoutMs() const;
	int SelectionTimeoutMs() const; // the soonest of the selections' bounds
	void FinishShutdown();
	void OnCrossing(XEvent& event);
	void OnKey(XEvent& event);
	void OnFocus(XEvent& event);
	void OnExpose(XEvent& event);
	void OnConfigure(XEvent& event);
	void OnReparent(XEvent& event);
	void OnClientMessage(XEvent& event);
	void OnSelectionRequest(XEvent& event);
	void OnSelectionClear(XEvent& event);
	void OnSelectionNotify(XEvent& event);
	void OnMap(XEvent& event);
	void OnDestroy(XEvent& event);
	void OnMapping(XEvent& event);

	void ActivateFirstWindow();
	// Single launch: None once the claim is ours (taken over from `unanswered`),
	// else the owner; true when the owner answered within a second.
	::Window OwnerOrClaim(::Window unanswered);
	bool AskToComeForward(::Window owner);
	void OnLaunchSelectionClear();
	bool HasLaunchMark(::Window window);

	::Display* fX = nullptr;
	int fScreen = 0;
	::Window fRoot = 0;
	BRect fScreenFrame;	   // read once at connection, before the host thread starts
	int32 fScale = 1;	   // likewise
	::Window fUtility = 0; // owns our selections, receives launch requests
	Atoms fAtoms;
	VisualFormat fFormat;
	Colormap fColormap = 0;
	GC fGC = nullptr;
	::Time fLastTime = CurrentTime;
	std::unique_ptr<Dnd> fDnd;
	std::unique_ptr<Clipboard> fClipboard;
	std::unique_ptr<Clipboard> fPrimary;
	bool fHandingOver = false; // shutting down once the clipboard manager is done
	std::unique_ptr<Pick> fPick;
	std::unique_ptr<portal::PortalPick> fPortal;

	// Host thread only.
	std::map<::Window, X11Window*> fWindows;
	X11Window* fLastActive = nullptr;
	std::vector<X11Window*> fDialogs; // mapped, oldest first
	struct Click
	{
		unsigned int button = 0;
		::Time time = 0;
		int x = 0;
		int y = 0;
		int32 count = 0;
	} fClick;
	XButtonEvent fRelease{};
	bool fReleasedSincePress = false;
	// Windows hear of moves at most once per motion interval; a later move
	// waits here for its turn, and whatever else comes first lets it out.
	::Window fHeldMotionWindow = 0;
	Event fHeldMotion;
	std::chrono::steady_clock::time_point fMotionPassed;

	std::thread fThread;
	HostJobs fJobs;
	std::atomic<bool> fLost = false; // the connection broke
	bool fWindowManagerKnown = false;
	bool fWindowManager = false;

	std::mutex fPointerLock;
	BPoint fPointer;
	uint32 fButtons = 0;
	::Atom fLaunchSelection = 0;
	::Atom fLaunchAnswer = 0;
};

} // namespace host::x11

#endif
