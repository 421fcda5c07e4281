// The in-memory display.

#include "HeadlessDisplay.h"

#include <OS.h>

#include <algorithm>
#include <memory>

namespace host::headless {

// Keeps a whole desktop in memory: a stack of windows, the focus, the pointer, the clipboards and
// the last drag. Events injected by a test are routed through the menu, grab, focus and stacking
// lookups, then handed to the chosen window's sink. Public calls that touch this state take fLock
// first, while the Locked helpers and the lookups expect it to be held already. Sinks run with
// fLock held, and it is not recursive, so a sink must not call back into a locking method here on
// the same thread.
HeadlessDisplay& HeadlessDisplay::Instance()
{
	// Never destroyed: windows may still go away while the process exits.
	static HeadlessDisplay* display = new HeadlessDisplay();
	return *display;
}

host::Window* HeadlessDisplay::CreateWindow(const WindowSpec& request, EventSink* sink)
{
	// Held across construction, so the scale cannot change between being read and the window
	// joining the stack.
	std::lock_guard lock(fLock);
	HeadlessWindow* window = new HeadlessWindow(*this, request, sink, fScale);
	// The new window goes on top. The list holds plain pointers and never deletes them; Forget()
	// takes a window out.
	fWindows.push_back(window);
	return window;
}

int32 HeadlessDisplay::Scale()
{
	std::lock_guard lock(fLock);
	return fScale;
}

void HeadlessDisplay::SetScale(int32 scale)
{
	std::lock_guard lock(fLock);
	// Out-of-range values are pulled in: 0 becomes 1 and 9 becomes 4. Existing windows keep the
	// scale they were built with.
	fScale = std::clamp<int32>(scale, 1, 4);
}

void HeadlessDisplay::GetPointer(BPoint* where, uint32* buttons)
{
	// Position and buttons are read under one lock, so they belong to the same moment. Either
	// pointer may be NULL.
	std::lock_guard lock(fLock);
	if (where != NULL)
		*where = fPointer;
	if (buttons != NULL)
		*buttons = fButtons;
}

void HeadlessDisplay::SetClipboard(const char* text, int32 length)
{
	std::lock_guard lock(fLock);
	// NULL text becomes an empty string and a negative length becomes 0.
	fClipboard.SetTo(text != NULL ? text : "", std::max<int32>(length, 0));
	// Set even for empty text, so an emptied clipboard still answers with a text entry, unlike one
	// never set.
	fHasClipboard = true;
}

void HeadlessDisplay::RequestClipboard(host::Window* window)
{
	std::lock_guard lock(fLock);
	HeadlessWindow* requester = static_cast<HeadlessWindow*>(window);
	// Counts each request, also those held back or merged: two from one window while held count as
	// 2 but get one answer.
	fClipboardRequests++;
	if (!fClipboardHeld) {
		AnswerClipboardLocked(requester);
		return;
	}
	if (std::find(fClipboardWaiting.begin(), fClipboardWaiting.end(), requester) ==
		fClipboardWaiting.end())
		fClipboardWaiting.push_back(requester);
}

void HeadlessDisplay::SetPrimary(const char* text, int32 length)
{
	std::lock_guard lock(fLock);
	fPrimary.SetTo(text != NULL ? text : "", std::max<int32>(length, 0));
}

void HeadlessDisplay::RequestPrimary(host::Window* window)
{
	std::lock_guard lock(fLock);
	auto answer = std::make_shared<Offer>();
	// Empty or oversized text leaves the offer without an entry, but the event is still sent, so
	// the requester is not left waiting.
	if (fPrimary.Length() > 0 && fPrimary.Length() <= kClipboardTextLimit)
		answer->Add(kTextMimeType, std::string(fPrimary.String(), size_t(fPrimary.Length())));
	host::Event event;
	event.type = EventType::PrimaryText;
	event.offer = std::move(answer);
	Deliver(static_cast<HeadlessWindow*>(window), event);
}

void HeadlessDisplay::AnswerClipboardLocked(HeadlessWindow* window)
{
	auto answer = std::make_shared<Offer>();
	// Text of exactly kClipboardTextLimit bytes still goes out; one byte more gives an offer
	// without text.
	if (fHasClipboard && fClipboard.Length() <= kClipboardTextLimit)
		answer->Add(kTextMimeType, std::string(fClipboard.String(), size_t(fClipboard.Length())));
	host::Event event;
	event.type = EventType::ClipboardText;
	event.offer = std::move(answer);
	Deliver(window, event);
}

void HeadlessDisplay::StartDrag(host::Window*, SharedOffer offer, const gfx::PixelBuffer& image,
								BPoint offset)
{
	std::lock_guard lock(fLock);
	// A fresh record starts with dropped false, which is what marks a drag as in progress. It
	// replaces an earlier drag, finished or not.
	DragRecord record;
	record.offer = std::move(offer);
	record.image = image;
	record.offset = offset;
	fDrag = std::move(record);
}

bool HeadlessDisplay::ClaimSingleLaunch(const char*)
{
	return true;
}

void HeadlessDisplay::Shutdown()
{
	std::lock_guard lock(fLock);
	// Ends a drag in progress without a Drop event. The record stays readable through LastDrag().
	if (fDrag.has_value())
		fDrag->dropped = true;
}

// From the windows.

void HeadlessDisplay::Forget(HeadlessWindow* window)
{
	std::lock_guard lock(fLock);
	// Every list and pointer here that may name the window is cleared, or later routing would
	// reach a dead one. No Deactivated event is sent and no other window gets the focus.
	std::erase(fWindows, window);
	std::erase(fClipboardWaiting, window);
	if (fGrab == window)
		fGrab = NULL;
	if (fActive == window)
		fActive = NULL;
}

void HeadlessDisplay::Show(HeadlessWindow* window)
{
	std::lock_guard lock(fLock);
	window->SetShown(true);
	// Moving the entry to the end raises the window, as the list runs from bottom to top.
	std::erase(fWindows, window);
	fWindows.push_back(window);
	// A menu takes the input without taking the focus.
	if (window->Kind() != WindowKind::PopUp)
		ActivateLocked(window);
}

void HeadlessDisplay::Hide(HeadlessWindow* window)
{
	std::lock_guard lock(fLock);
	window->SetShown(false);
	if (fGrab == window)
		fGrab = NULL;
	if (fActive != window)
		return;
	// The window manager hands the focus to the next window down.
	auto next = std::find_if(fWindows.rbegin(), fWindows.rend(), [&](HeadlessWindow* w) {
		// Searched from the top down. Menus are passed over because they never hold the focus.
		return w != window && w->IsShown() && w->Kind() != WindowKind::PopUp;
	});
	// fActive still names the hidden window here, so ActivateLocked() sends it Deactivated before
	// the next one gets Activated. With no candidate, nothing is active.
	ActivateLocked(next != fWindows.rend() ? *next : NULL);
}

void HeadlessDisplay::Activate(HeadlessWindow* window)
{
	std::lock_guard lock(fLock);
	// A hidden window or a menu is ignored. Activating does not raise the window; only Show()
	// changes the order.
	if (window->IsShown() && window->Kind() != WindowKind::PopUp)
		ActivateLocked(window);
}

void HeadlessDisplay::Moved(HeadlessWindow* window, BPoint leftTop)
{
	std::lock_guard lock(fLock);
	BRect frame = window->Frame();
	frame.OffsetTo(leftTop);
	window->SetFrame(frame);
	host::Event event;
	event.type = EventType::Moved;
	event.when = system_time();
	event.where = leftTop;
	Deliver(window, event);
}

void HeadlessDisplay::Resized(HeadlessWindow* window, int32 width, int32 height)
{
	std::lock_guard lock(fLock);
	BRect frame = window->Frame();
	// BRect edges are inclusive, hence the minus one: left 10 and width 100 give right 109. No
	// event is sent for a resize.
	frame.right = frame.left + float(width - 1);
	frame.bottom = frame.top + float(height - 1);
	window->SetFrame(frame);
}

void HeadlessDisplay::ActivateLocked(HeadlessWindow* window)
{
	// Activating the active window again sends nothing, so repeated clicks do not repeat the
	// events.
	if (window == fActive)
		return;
	host::Event event;
	event.when = system_time();
	if (fActive != NULL) {
		event.type = EventType::Deactivated;
		Deliver(fActive, event);
	}
	// Changed between the two events, so the old window hears of its loss first. NULL leaves no
	// window active.
	fActive = window;
	if (fActive != NULL) {
		event.type = EventType::Activated;
		Deliver(fActive, event);
	}
}

// From the test API.

void HeadlessDisplay::SetPointer(BPoint where, uint32 buttons)
{
	std::lock_guard lock(fLock);
	fPointer = where;
	fButtons = buttons;
	// Only the snapshot changes and no event goes out, but letting go of all buttons also ends the
	// grab.
	if (buttons == 0)
		fGrab = NULL;
}

void HeadlessDisplay::Inject(const host::Event& event)
{
	std::lock_guard lock(fLock);
	switch (event.type) {
	case EventType::MouseDown:
	case EventType::MouseUp:
	case EventType::MouseMoved: {
		fPointer = event.where;
		fButtons = event.buttons;
		// Releasing the buttons during a drag drops it instead.
		if (event.type == EventType::MouseUp && event.buttons == 0 && fDrag.has_value() &&
			!fDrag->dropped) {
			fGrab = NULL;
			// The drop replaces the MouseUp, so no window sees that release. DropLocked() marks
			// the drag dropped, and the next release is an ordinary one.
			DropLocked(event.where);
			return;
		}
		HeadlessWindow* target = MouseTarget(event);
		if (target != NULL)
			Deliver(target, event);
		return;
	}
	case EventType::KeyDown:
	case EventType::KeyUp: {
		HeadlessWindow* menu = OpenMenu();
		// An open menu gets the keys ahead of the active window, which keeps its focus meanwhile.
		HeadlessWindow* target = menu != NULL ? menu : fActive;
		if (target != NULL)
			Deliver(target, event);
		return;
	}
	default:
		// Events without a place, such as a close request, go to the active window, and are lost
		// when there is none.
		if (fActive != NULL)
			Deliver(fActive, event);
		return;
	}
}

HeadlessWindow* HeadlessDisplay::MouseTarget(const host::Event& event)
{
	// The menu gets the event even when the point lies outside its frame.
	if (HeadlessWindow* menu = OpenMenu())
		return menu;
	// A held grab wins over the position: press in A, move over B, press a second button there,
	// and A still gets it.
	HeadlessWindow* target = fGrab != NULL ? fGrab : WindowAt(event.where);
	if (event.type == EventType::MouseDown) {
		fGrab = target;
		if (target != NULL && target->Kind() != WindowKind::PopUp)
			ActivateLocked(target);
	}
	// Cleared after the target was chosen, so the final release still reaches the window that took
	// the press.
	if (event.buttons == 0)
		fGrab = NULL;
	return target;
}

void HeadlessDisplay::InjectTo(const BWindow* owner, const host::Event& event)
{
	std::lock_guard lock(fLock);
	// Skips all routing: pointer, grab, focus and drag stay as they are. An unknown owner drops
	// the event.
	if (HeadlessWindow* window = Find(owner))
		Deliver(window, event);
}

std::optional<rgb_color> HeadlessDisplay::PixelAt(const BWindow* owner, int32 x, int32 y)
{
	std::lock_guard lock(fLock);
	HeadlessWindow* window = Find(owner);
	if (window == NULL)
		return std::nullopt;
	return window->PixelAt(x, y);
}

std::optional<gfx::PixelBuffer> HeadlessDisplay::Snapshot(const BWindow* owner)
{
	std::lock_guard lock(fLock);
	HeadlessWindow* window = Find(owner);
	if (window == NULL)
		return std::nullopt;
	return window->Snapshot();
}

std::optional<DragRecord> HeadlessDisplay::LastDrag()
{
	std::lock_guard lock(fLock);
	return fDrag;
}

bool HeadlessDisplay::Drop(BPoint where)
{
	std::lock_guard lock(fLock);
	// The pointer moves and the grab ends even when no drag is in progress.
	fPointer = where;
	fButtons = 0;
	fGrab = NULL;
	return DropLocked(where);
}

bool HeadlessDisplay::DropLocked(BPoint where)
{
	if (!fDrag.has_value() || fDrag->dropped)
		return false;
	// Set before the target is looked up, so a drop over empty screen also ends the drag, though
	// it returns false.
	fDrag->dropped = true;
	HeadlessWindow* target = WindowAt(where);
	if (target == NULL)
		return false;
	host::Event event;
	event.type = EventType::Drop;
	event.when = system_time();
	event.where = where;
	event.offer = fDrag->offer;
	event.offset = fDrag->offset;
	Deliver(target, event);
	return true;
}

const BWindow* HeadlessDisplay::ActiveWindow()
{
	std::lock_guard lock(fLock);
	return fActive != NULL ? fActive->Owner() : NULL;
}

BString HeadlessDisplay::Clipboard()
{
	std::lock_guard lock(fLock);
	return fClipboard;
}

BString HeadlessDisplay::Primary()
{
	std::lock_guard lock(fLock);
	return fPrimary;
}

void HeadlessDisplay::HoldClipboard(bool hold)
{
	std::lock_guard lock(fLock);
	fClipboardHeld = hold;
	if (hold)
		return;
	// Answers carry the clipboard as it is now, not as it was when the request came in.
	for (HeadlessWindow* window : fClipboardWaiting)
		AnswerClipboardLocked(window);
	fClipboardWaiting.clear();
}

int32 HeadlessDisplay::ClipboardRequests()
{
	std::lock_guard lock(fLock);
	return fClipboardRequests;
}

// Lookups, under the lock.

HeadlessWindow* HeadlessDisplay::Find(const BWindow* owner) const
{
	// Without this check NULL would match a window that has no owner.
	if (owner == NULL)
		return NULL;
	auto found = std::find_if(fWindows.begin(), fWindows.end(),
							  [&](const HeadlessWindow* w) { return w->Owner() == owner; });
	return found != fWindows.end() ? *found : NULL;
}

HeadlessWindow* HeadlessDisplay::WindowAt(BPoint where) const
{
	// The reverse search finds the topmost shown window first where frames overlap.
	auto found = std::find_if(fWindows.rbegin(), fWindows.rend(), [&](const HeadlessWindow* w) {
		return w->IsShown() && w->Frame().Contains(where);
	});
	return found != fWindows.rend() ? *found : NULL;
}

HeadlessWindow* HeadlessDisplay::OpenMenu() const
{
	// With several menus open, the one shown last wins, such as a submenu over its parent.
	auto found = std::find_if(fWindows.rbegin(), fWindows.rend(), [](const HeadlessWindow* w) {
		return w->IsShown() && w->Kind() == WindowKind::PopUp;
	});
	return found != fWindows.rend() ? *found : NULL;
}

void HeadlessDisplay::Deliver(HeadlessWindow* window, const host::Event& event)
{
	host::Event stamped = event;
	// A time the caller has set is kept; 0 means not set and becomes the current time.
	if (stamped.when == 0)
		stamped.when = system_time();
	window->Sink()->HandleHostEvent(stamped);
}

} // namespace host::headless

// Defining this here makes the in-memory display the one that all callers of host::Display::Get()
// receive.
host::Display& host::Display::Get()
{
	return host::headless::HeadlessDisplay::Instance();
}
