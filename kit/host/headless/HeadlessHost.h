#ifndef HOST_HEADLESS_HEADLESS_HOST_H
#define HOST_HEADLESS_HEADLESS_HOST_H

// What tests use to drive the in-memory host.
// Implements: input injection, waiting for the loopers and threads, the
// presented pixels, the pointer, drags between our windows, the clipboard,
// answers to picks from the screen.
// Every call may be made from any thread, the test's own included.
// Lacks: drags to or from other applications, titles, window decoration.

#include "gfx/PixelBuffer.h"
#include "host/Host.h"

#include <GraphicsDefs.h>
#include <InterfaceDefs.h>

#include <optional>

class BWindow;

namespace host::headless {

// Waits until no looper has a message queued or in hand, so everything
// queued so far was handled and presented, and every thread of the program
// made one pass (or ended) with its messages handled. A wait that never
// ends is a fault: after a long bound the process stops with a message.
void Sync();

// The two halves of Sync(). Messages count from the moment they are posted
// to a looper that runs (or, for the application, will run) until handled,
// so a message passed on from one looper to the next keeps the wait going.
// A negative timeout waits as long as it takes; false when it ran out.
bool WaitForLoopers(bigtime_t timeout = -1);
// Until every thread of spawn_thread() alive at the call, other than the
// caller and the loopers', has ended or made one whole pass: entered
// snooze(), woke, and entered it again.
void WaitForThreadsPass();

// What the window showed at its device pixel (window coordinates times the
// scale) when it last presented; transparent black outside it or before its
// first present.
rgb_color PixelAt(const BWindow* window, int32 x, int32 y);
// All of it, in device pixels; empty before its first present.
gfx::PixelBuffer Snapshot(const BWindow* window);

// Device pixels per unit for the windows made from now on, 1 to 4; 1 at
// start. Everything else in this API stays in units.
void SetScale(int32 scale);

// The snapshot GetPointer() returns, in screen coordinates.
void SetPointer(BPoint screen, uint32 buttons);

// Delivers an event as the desktop would: mouse events to the window under
// the point (or to the one that holds the pointer while buttons are down,
// or to an open menu), keys to the active window. Mouse events move the
// pointer snapshot too.
void Inject(const host::Event& event);
// Delivers to that window whatever the event is (a close request, say).
void Inject(const BWindow* window, const host::Event& event);

host::Event MouseDown(BPoint screen, uint32 buttons = B_PRIMARY_MOUSE_BUTTON, int32 clicks = 1);
host::Event MouseUp(BPoint screen);
host::Event MouseMoved(BPoint screen, uint32 buttons = 0);
host::Event KeyDown(const char* bytes, uint32 modifiers = 0);
host::Event KeyUp(const char* bytes, uint32 modifiers = 0);
host::Event CloseRequest();

struct DragRecord
{
	host::SharedOffer offer;
	gfx::PixelBuffer image; // device pixels
	BPoint offset;			// units
	bool dropped = false;	// ended by Drop() or by releasing the buttons
};

// The drag started last, if any.
std::optional<DragRecord> LastDrag();

// Ends the drag in progress at the screen point, releasing the buttons: a
// window of ours there gets a Drop event with the offer and the offset.
// False when no drag was in progress or nothing was there.
bool Drop(BPoint screen);

// The window that gets keys, NULL when none is active.
const BWindow* ActiveWindow();

// The in-memory clipboard.
BString Clipboard();
// While held, clipboard requests wait as for an owner that does not answer;
// releasing answers each waiting window once.
void HoldClipboard(bool hold);
// How many requests reached the host so far.
int32 ClipboardRequests();
// The in-memory primary selection; tests set it as another program would
// with host::Display::Get().SetPrimary.
BString Primary();

// Picks from the screen: the display can pick once a test allows it. The
// test then plays the desktop: colors under the pointer, then a click or Escape.
void SetPickAvailable(bool available);
bool PickRunning();
void PickLook(rgb_color color);
void PickEnd(bool picked, rgb_color color = rgb_color{0, 0, 0, 255});
// Ends the pick as one that could not go on.
void PickFail(const char* reason);

} // namespace host::headless

#endif
