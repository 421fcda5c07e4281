#ifndef HOST_HOST_H
#define HOST_HOST_H

// The one boundary between the kit and a display. No display system's types
// appear here; the host linked into the executable implements it.
//
// Everything here is in units, the coordinates the program uses, except the
// pixels: a display shows each unit as Scale() x Scale() device pixels, so a
// frame given to Present and a drag image are in device pixels. The host maps
// its own device coordinates to units and back.

#include "host/Offer.h"

#include <ClipboardText.h>
#include <GraphicsDefs.h>
#include <Point.h>
#include <Rect.h>
#include <String.h>
#include <SupportDefs.h>

#include <atomic>

class BWindow;

namespace gfx {
class PixelBuffer;
struct IntRect;
} // namespace gfx

namespace host {

// No use of pasted text needs more; longer text is not read at all.
constexpr int32 kClipboardTextLimit = B_CLIPBOARD_TEXT_LIMIT;

enum class EventType : uint8 {
	MouseDown,
	MouseUp,
	MouseMoved,
	MouseWheel,
	KeyDown,
	KeyUp,
	CloseRequested, // the close box, or the window manager's delete request
	Activated,
	Deactivated,
	Moved,		   // `where` is the new left-top of the content area
	Drop,		   // `offer` was dropped at `where`, `offset` of the drag image under it
	ClipboardText, // the answer to RequestClipboard: `offer`, see there
	PrimaryText,   // the answer to RequestPrimary, as ClipboardText
	ScaleChanged   // the window is now shown at `scale`: present frames at it
};

// One plain event. Both hosts deliver through the same sink, and the headless
// host's injection API is that sink.
struct Event
{
	EventType type = EventType::MouseMoved;
	bigtime_t when = 0;	  // system_time() of the event
	BPoint where;		  // screen coordinates
	uint32 buttons = 0;	  // B_PRIMARY_MOUSE_BUTTON ... held after the event
	uint32 modifiers = 0; // B_SHIFT_KEY, B_COMMAND_KEY (Ctrl), B_OPTION_KEY (Alt)
	int32 clicks = 1;
	char bytes[8] = {}; // keys: UTF-8 or a Be key code, NUL-terminated
	int32 numBytes = 0;
	uint32 rawKey = 0;
	float wheelDelta = 0; // MouseWheel: notches, negative away from the user
	SharedOffer offer;	  // Drop, ClipboardText
	BPoint offset;		  // Drop: units; 0,0 when another program dragged
	int32 scale = 1;	  // ScaleChanged: device pixels per unit, 1 to 4
};

class EventSink
{
public:
	// Called on the host's thread: queue the work, never block on a window lock.
	virtual void HandleHostEvent(const Event& event) = 0;

protected:
	virtual ~EventSink() = default;
};

enum class WindowKind : uint8 {
	Normal,
	Dialog, // an alert: transient, centred by the kit
	PopUp	// a menu: no decoration, grabs pointer and keyboard while shown
};

struct WindowSpec
{
	BRect frame; // the content area in screen coordinates, edges included
	BString title;
	WindowKind kind = WindowKind::Normal;
	bool resizable = true;
	bool zoomable = true;
	// Names the window to the headless host's test API; no host looks inside.
	const BWindow* owner = NULL;
};

// Hears how a pick from the screen goes; any thread may call it, and it must
// only queue work.
class PickSink
{
public:
	// The color under the pointer now; nothing is taken yet.
	virtual void PickLook(rgb_color color) = 0;
	// The last call of each pick that started: the color taken, or none.
	virtual void PickEnded(bool picked, rgb_color color) = 0;
	// The last call of a pick that could not go on, instead of PickEnded:
	// why, as a sentence for the user.
	virtual void PickFailed(const char* reason) = 0;

protected:
	virtual ~PickSink() = default;
};

class Window
{
public:
	// Destroys the native window; once it returns the sink gets no more events.
	virtual ~Window() = default;

	virtual void Show() = 0;
	virtual void Hide() = 0;
	virtual void SetTitle(const char* title) = 0;
	virtual void MoveTo(BPoint leftTop) = 0;
	virtual void ResizeTo(int32 width, int32 height) = 0;
	virtual void Activate() = 0;
	// Copies the rectangles (device pixels of the frame, edges included)
	// before it returns; showing them may happen later on the host's thread.
	// The frame is the window's size times its scale: the display's, or the
	// one its last ScaleChanged gave.
	virtual void Present(const gfx::PixelBuffer& frame, const gfx::IntRect* rects, int32 count) = 0;
};

class Display
{
public:
	// The process's display, created on first use.
	static Display& Get();

	virtual Window* CreateWindow(const WindowSpec& request, EventSink* sink) = 0;

	// Device pixels per unit along each axis, 1 to 4, for windows made now; a
	// host whose windows can move to a screen of another scale tells each
	// window with ScaleChanged.
	virtual int32 Scale() { return 1; }

	// The pointer now, in screen coordinates, and the buttons held; any thread.
	virtual void GetPointer(BPoint* where, uint32* buttons) = 0;

	// The screen's area in screen coordinates, edges included; dialogs are
	// centred on it. A host that cannot tell keeps this common size.
	virtual BRect ScreenFrame() { return BRect(0, 0, 1023, 767); }
	// Whether windows know where they are on the screen. Where the compositor
	// keeps that to itself, readers are told positions within the window.
	virtual bool KnowsScreenPositions() { return true; }

	virtual void SetClipboard(const char* text, int32 length) = 0;
	// Returns at once. The window's sink later gets one ClipboardText event
	// whose `offer` holds the text as kTextMimeType, or is empty when no text
	// could be had within a bounded time or the text is longer than
	// kClipboardTextLimit bytes. A request made while the window's last one
	// is unanswered replaces it: the window gets one answer, for the newest.
	virtual void RequestClipboard(Window* window) = 0;

	// The primary selection: the text selected last, pasted with the middle
	// button, set and read as the clipboard is, answered with PrimaryText. A
	// host without one keeps these, and the kit answers its windows with no text.
	virtual bool HasPrimary() { return false; }
	virtual void SetPrimary(const char* /*text*/, int32 /*length*/) {}
	virtual void RequestPrimary(Window* /*window*/) {}

	// The image (device pixels) follows the pointer with the point `offset`
	// x Scale() of it under the hot spot, until the buttons are released; a
	// drop on one of our windows reaches its sink as a Drop event with the
	// same offer and `offset`.
	virtual void StartDrag(Window* source, SharedOffer offer, const gfx::PixelBuffer& image,
						   BPoint offset) = 0;

	// Picking a color from anywhere on the screen, one pick at a time. A host
	// that cannot pick keeps these. StartPick returns false when nothing
	// started (the sink then hears nothing); CancelPick ends a pick in progress
	// with PickEnded(false) unless it ended already.
	// A pick with no parent window has no window to hand keys on to.
	virtual bool CanPick() { return false; }
	virtual bool StartPick(Window* /*parent*/, PickSink* /*sink*/) { return false; }
	virtual void CancelPick() {}

	// The exit status of a process whose display cannot be opened; 1 unless
	// set before the first Get().
	static void SetNoDisplayStatus(int status) { sNoDisplayStatus.store(status); }
	static int NoDisplayStatus() { return sNoDisplayStatus.load(); }

	// Single launch: true when this process is the first with the signature;
	// false when another one runs, which has been asked to come forward.
	virtual bool ClaimSingleLaunch(const char* signature) = 0;

	// After the application's loop has ended: close the connection, end the
	// host's thread.
	virtual void Shutdown() = 0;

	// What the kit does when the display goes away under it (the connection
	// broke, the compositor ended): called once, on whichever thread found
	// out, also when the loss came before this call. It must only queue work.
	void SetLostHandler(void (*handler)())
	{
		fLostHandler.store(handler);
		if (fLost.load())
			CallLostHandler();
	}

protected:
	virtual ~Display() = default;

	void ReportLost()
	{
		fLost.store(true);
		CallLostHandler();
	}

private:
	void CallLostHandler()
	{
		if (void (*handler)() = fLostHandler.exchange(NULL))
			handler();
	}

	static inline std::atomic<int> sNoDisplayStatus{1};
	std::atomic<void (*)()> fLostHandler{NULL};
	std::atomic<bool> fLost{false};
};

} // namespace host

#endif
