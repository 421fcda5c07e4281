// The test API of the in-memory host, all of it through the display.

#include "HeadlessHost.h"

#include "HeadlessDisplay.h"

#include <OS.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace host::headless {

namespace {

// Far longer than any test's work; reaching it means the kit is stuck.
constexpr bigtime_t kSyncBound = 30 * 1000 * 1000;

// The buttons are those still down after the event, as the display's routing expects. Clicks are
// left for MouseDown() to fill in.
host::Event Mouse(EventType type, BPoint where, uint32 buttons)
{
	host::Event event;
	event.type = type;
	event.when = system_time();
	event.where = where;
	event.buttons = buttons;
	return event;
}

host::Event Key(EventType type, const char* bytes, uint32 modifiers)
{
	host::Event event;
	event.type = type;
	event.when = system_time();
	event.modifiers = modifiers;
	size_t length = bytes != NULL ? std::strlen(bytes) : 0;
	// Longer input is cut so that one byte of the array stays free for a terminator, and numBytes
	// counts only what was kept.
	length = std::min(length, sizeof(event.bytes) - 1);
	std::memcpy(event.bytes, bytes, length);
	event.numBytes = int32(length);
	return event;
}

// Aborts instead of returning a failure, since Sync() has no result and a test would go on against
// a half-finished state.
void WaitForIdle()
{
	if (WaitForLoopers(kSyncBound))
		return;
	std::fprintf(stderr, "headless host: the loopers did not become idle\n");
	std::abort();
}

} // namespace

void Sync()
{
	// Tracking threads poll the pointer and post what they saw: each gets
	// one pass, and what it posted is handled too.
	WaitForIdle();
	WaitForThreadsPass();
	WaitForIdle();
}

rgb_color PixelAt(const BWindow* window, int32 x, int32 y)
{
	// An owner the display does not know reads as transparent black instead of failing.
	return HeadlessDisplay::Instance().PixelAt(window, x, y).value_or(rgb_color{0, 0, 0, 0});
}

gfx::PixelBuffer Snapshot(const BWindow* window)
{
	// An unknown window gives an empty buffer, so check the size before reading pixels.
	return HeadlessDisplay::Instance().Snapshot(window).value_or(gfx::PixelBuffer());
}

void SetScale(int32 scale)
{
	HeadlessDisplay::Instance().SetScale(scale);
}

void SetPointer(BPoint screen, uint32 buttons)
{
	HeadlessDisplay::Instance().SetPointer(screen, buttons);
}

void Inject(const host::Event& event)
{
	HeadlessDisplay::Instance().Inject(event);
}

// Bypasses the routing, so even a mouse event given here leaves the pointer snapshot and the grab
// alone.
void Inject(const BWindow* window, const host::Event& event)
{
	HeadlessDisplay::Instance().InjectTo(window, event);
}

host::Event MouseDown(BPoint screen, uint32 buttons, int32 clicks)
{
	host::Event event = Mouse(EventType::MouseDown, screen, buttons);
	event.clicks = clicks;
	return event;
}

// Always reports zero buttons, which makes Inject() end the grab or drop a drag in progress.
host::Event MouseUp(BPoint screen)
{
	return Mouse(EventType::MouseUp, screen, 0);
}

// Pass the held buttons to imitate dragging: a move with 0 ends the grab once it is delivered.
host::Event MouseMoved(BPoint screen, uint32 buttons)
{
	return Mouse(EventType::MouseMoved, screen, buttons);
}

host::Event KeyDown(const char* bytes, uint32 modifiers)
{
	return Key(EventType::KeyDown, bytes, modifiers);
}

host::Event KeyUp(const char* bytes, uint32 modifiers)
{
	return Key(EventType::KeyUp, bytes, modifiers);
}

// Carries no window. Inject() with the event alone sends it to the active window; name a window to
// close another.
host::Event CloseRequest()
{
	host::Event event;
	event.type = EventType::CloseRequested;
	event.when = system_time();
	return event;
}

// Returns a copy, so a later drop shows only after asking again.
std::optional<DragRecord> LastDrag()
{
	return HeadlessDisplay::Instance().LastDrag();
}

bool Drop(BPoint screen)
{
	return HeadlessDisplay::Instance().Drop(screen);
}

const BWindow* ActiveWindow()
{
	return HeadlessDisplay::Instance().ActiveWindow();
}

BString Clipboard()
{
	return HeadlessDisplay::Instance().Clipboard();
}

void HoldClipboard(bool hold)
{
	HeadlessDisplay::Instance().HoldClipboard(hold);
}

int32 ClipboardRequests()
{
	return HeadlessDisplay::Instance().ClipboardRequests();
}

BString Primary()
{
	return HeadlessDisplay::Instance().Primary();
}

} // namespace host::headless
