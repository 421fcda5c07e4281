// BWindow's input: host events become the platform's messages on the host's
// thread; the window's thread hands them to views. Mouse messages go to the
// deepest view under the pointer (the pressed view keeps them while a button
// is held), keys to the window's shortcuts, then the default ones, then the
// focus view. Drops go to the view under the drop point and on up the chain
// to the window. Whatever a message drew is presented once after it.

#include <Window.h>

#include "ColorPickPrivate.h"
#include "WindowState.h"
#include "interface/AccessibilityHooks.h"
#include "interface/DragOffer.h"
#include "kernel/ThreadRegistry.h"

#include <AppDefs.h>
#include <Application.h>
#include <TextView.h>
#include <View.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>

namespace {

uint32 MessageCode(host::EventType type)
{
	switch (type) {
	case host::EventType::MouseDown:
		return B_MOUSE_DOWN;
	case host::EventType::MouseUp:
		return B_MOUSE_UP;
	case host::EventType::MouseMoved:
		return B_MOUSE_MOVED;
	case host::EventType::MouseWheel:
		return B_MOUSE_WHEEL_CHANGED;
	case host::EventType::KeyDown:
		return B_KEY_DOWN;
	case host::EventType::KeyUp:
		return B_KEY_UP;
	case host::EventType::CloseRequested:
		return kit::kMsgClose;
	case host::EventType::Activated:
	case host::EventType::Deactivated:
		return B_WINDOW_ACTIVATED;
	case host::EventType::Moved:
		return B_WINDOW_MOVED;
	case host::EventType::ClipboardText:
	case host::EventType::PrimaryText:
		return kit::kMsgClipboard;
	case host::EventType::ScaleChanged:
		return kit::kMsgScale;
	case host::EventType::Drop:
		break;
	}
	return 0;
}

void AddMouseFields(BMessage* message, const host::Event& event, BPoint origin)
{
	message->AddPoint("where", event.where - origin);
	message->AddPoint("screen_where", event.where);
	message->AddInt32("buttons", int32(event.buttons));
	message->AddInt32("modifiers", int32(event.modifiers));
	if (event.type == host::EventType::MouseDown)
		message->AddInt32("clicks", event.clicks);
}

void AddKeyFields(BMessage* message, const host::Event& event)
{
	int32 length = std::clamp<int32>(event.numBytes, 0, int32(sizeof(event.bytes)) - 1);
	BString bytes(event.bytes, length);
	message->AddString("bytes", bytes);
	message->AddInt32("key", int32(event.rawKey));
	message->AddInt32("modifiers", int32(event.modifiers));
	// The unshifted character shortcuts are matched by: one byte, or none.
	message->AddInt32("raw_char", length == 1 ? int32(uint8(bytes[0])) : 0);
}

int32 Int32Of(const BMessage* message, const char* name)
{
	int32 value = 0;
	message->FindInt32(name, &value);
	return value;
}

BPoint PointOf(const BMessage* message, const char* name)
{
	BPoint point;
	message->FindPoint(name, &point);
	return point;
}

// Mouse messages carry the point in the receiving view's coordinates.
void DeliverPoint(BMessage* message, BPoint local)
{
	message->ReplacePoint("where", local);
}

} // namespace

// The host's thread: queue, never touch the views.

void BWindow::Private::Sink::HandleHostEvent(const host::Event& event)
{
	BWindow* target = fOwner.window;
	if (event.type == host::EventType::Drop) {
		std::unique_ptr<BMessage> dropped =
			event.offer != NULL ? kit::MessageFromDrop(*event.offer, event.where, event.offset)
								: NULL;
		if (dropped != NULL)
			target->PostMessage(dropped.get(), &fOwner.dropRouter);
		return;
	}
	if (event.type == host::EventType::ClipboardText ||
		event.type == host::EventType::PrimaryText) {
		BMessage answer(kit::kMsgClipboard);
		answer.AddBool("primary", event.type == host::EventType::PrimaryText);
		BString text;
		if (kit::TextFromOffer(event.offer.get(), &text))
			answer.AddString("text", text);
		target->PostMessage(&answer);
		return;
	}
	BMessage message(MessageCode(event.type));
	message.AddInt64("when", event.when);
	switch (event.type) {
	case host::EventType::MouseDown:
	case host::EventType::MouseUp:
		fOwner.NoteButtons({event.when, event.where, event.buttons});
		AddMouseFields(&message, event, fOwner.Origin());
		break;
	case host::EventType::MouseMoved:
		AddMouseFields(&message, event, fOwner.Origin());
		break;
	case host::EventType::MouseWheel:
		AddMouseFields(&message, event, fOwner.Origin());
		message.AddFloat("be:wheel_delta_x", 0);
		message.AddFloat("be:wheel_delta_y", event.wheelDelta);
		break;
	case host::EventType::KeyDown:
	case host::EventType::KeyUp:
		AddKeyFields(&message, event);
		break;
	case host::EventType::Activated:
	case host::EventType::Deactivated:
		message.AddBool("active", event.type == host::EventType::Activated);
		break;
	case host::EventType::Moved:
		// Known at once, so conversions made before the message runs agree.
		fOwner.SetOrigin(event.where);
		message.AddPoint("where", event.where);
		break;
	case host::EventType::ScaleChanged:
		message.AddInt32("scale", event.scale);
		break;
	default:
		break;
	}
	target->PostMessage(&message);
}

void BWindow::Private::NoteButtons(const ButtonChange& change)
{
	// Enough for the presses a tracking thread may not have seen yet.
	constexpr size_t kChangesKept = 16;
	std::lock_guard lock(buttonsLock);
	buttonChanges.push_back(change);
	if (buttonChanges.size() > kChangesKept)
		buttonChanges.pop_front();
}

bool BWindow::Private::ReleaseAfter(bigtime_t pressed, BPoint* where) const
{
	std::lock_guard lock(buttonsLock);
	auto from =
		std::find_if(buttonChanges.begin(), buttonChanges.end(),
					 [&](const ButtonChange& c) { return c.when == pressed && c.held != 0; });
	if (from == buttonChanges.end()) {
		if (buttonChanges.empty() || buttonChanges.back().held != 0)
			return false;
		*where = buttonChanges.back().where;
		return true;
	}
	auto release =
		std::find_if(from, buttonChanges.end(), [](const ButtonChange& c) { return c.held == 0; });
	if (release == buttonChanges.end())
		return false;
	*where = release->where;
	return true;
}

// The window's thread, locked.

void BWindow::DispatchMessage(BMessage* message, BHandler* handler)
{
	Private& p = *fWindowPrivate;
	KIT_ASSERT(p.HeldByCaller() && "dispatching needs the window's lock");
	if (!p.Dispatch(message, handler))
		BLooper::DispatchMessage(message, handler);
	const bool drew = p.Present();
	// A window that quit in this message has told readers it is gone.
	if (!p.closing)
		kit::accessibility::Dispatched(this, message->what, drew);
}

bool BWindow::Private::Dispatch(BMessage* message, BHandler* handler)
{
	if (handler == &dropRouter) {
		RouteDrop(message);
		return true;
	}
	if (handler != window)
		return false;
	switch (message->what) {
	case B_MOUSE_DOWN:
		TakeInput(message, &Private::OnMouseDown);
		return true;
	case B_MOUSE_UP:
		TakeInput(message, &Private::OnMouseUp);
		return true;
	case B_MOUSE_MOVED:
		TakeInput(message, &Private::OnMouseMoved);
		return true;
	case B_KEY_DOWN:
		TakeInput(message, &Private::OnKeyDown);
		return true;
	case B_KEY_UP:
		TakeInput(message, &Private::OnKeyUp);
		return true;
	case B_WINDOW_ACTIVATED:
		OnActivated(message);
		return true;
	case B_WINDOW_MOVED:
		OnMoved(message);
		return true;
	case kit::kMsgUpdate:
		OnUpdate(message);
		return true;
	case kit::kMsgPresent:
		OnPresent(message);
		return true;
	case kit::kMsgClose:
		OnClose(message);
		return true;
	case kit::kMsgClipboard:
		OnClipboard(message);
		return true;
	case kit::kMsgScale:
		SetScale(Int32Of(message, "scale"));
		return true;
	case B_MOUSE_WHEEL_CHANGED:
		TakeInput(message, &Private::OnWheel);
		return true;
	case kit::accessibility::kMsgAccessible:
		kit::accessibility::HandleRequest(window, message);
		return true;
	case kit::accessibility::kMsgDescribe:
		return true; // described once dispatched, as any change
	default:
		return false;
	}
}

void BWindow::Private::RouteDrop(BMessage* message)
{
	BPoint where = window->ConvertFromScreen(PointOf(message, "_drop_point_"));
	BView* view = ViewAt(where);
	if (view != NULL)
		view->MessageReceived(message);
	else
		window->MessageReceived(message);
}

void BWindow::Private::OnMouseDown(BMessage* message)
{
	BPoint where = PointOf(message, "where");
	BView* view = ViewAt(where);
	mouseView = view;
	if (view == NULL)
		return;
	BPoint local = ToView(view, where);
	DeliverPoint(message, local);
	// What the view starts from the press (a slider's tracking) follows this one.
	int64 when = 0;
	message->FindInt64("when", &when);
	const kit::SpawnTag tag(when);
	view->MouseDown(local);
}

void BWindow::Private::OnMouseUp(BMessage* message)
{
	BPoint where = PointOf(message, "where");
	BView* view = mouseView != NULL ? mouseView : ViewAt(where);
	if (Int32Of(message, "buttons") == 0)
		mouseView = NULL;
	if (view == NULL)
		return;
	BPoint local = ToView(view, where);
	DeliverPoint(message, local);
	view->MouseUp(local);
}

void BWindow::Private::OnMouseMoved(BMessage* message)
{
	BPoint where = PointOf(message, "where");
	if (mouseView != NULL && Int32Of(message, "buttons") != 0) {
		BView* view = mouseView;
		BPoint local = ToView(view, where);
		DeliverPoint(message, local);
		view->MouseMoved(local, view->Bounds().Contains(local) ? B_INSIDE_VIEW : B_OUTSIDE_VIEW,
						 NULL);
		return;
	}
	mouseView = NULL;
	BView* view = ViewAt(where);
	if (hoverView != view && hoverView != NULL) {
		BView* left = hoverView;
		hoverView = NULL;
		left->MouseMoved(ToView(left, where), B_EXITED_VIEW, NULL);
	}
	// The exit hook may have removed the view under the pointer.
	view = ViewAt(where);
	if (view == NULL)
		return;
	uint32 transit = hoverView == view ? B_INSIDE_VIEW : B_ENTERED_VIEW;
	hoverView = view;
	BPoint local = ToView(view, where);
	DeliverPoint(message, local);
	view->MouseMoved(local, transit, NULL);
}

// The wheel turns whatever is under the pointer; a view that has no use for
// it passes it on to its parent and at last to the window.
void BWindow::Private::OnWheel(BMessage* message)
{
	BPoint where = PointOf(message, "where");
	BView* view = ViewAt(where);
	if (view == NULL)
		return;
	DeliverPoint(message, ToView(view, where));
	view->MessageReceived(message);
}

void BWindow::Private::OnKeyDown(BMessage* message)
{
	const char* bytes = "";
	message->FindString("bytes", &bytes);
	uint32 modifiers = uint32(Int32Of(message, "modifiers"));
	uint32 key = uint32(Int32Of(message, "raw_char"));
	if (key == 0 && bytes[0] != '\0' && bytes[1] == '\0')
		key = uint8(bytes[0]);
	if ((modifiers & B_COMMAND_KEY) != 0 &&
		(RunShortcut(key, modifiers) || RunDefaultShortcut(key, modifiers)))
		return;
	// A pick through another program leaves our keys to us; Escape gives it up.
	if (key == B_ESCAPE && kit::CancelColorPickFor(window))
		return;
	if (focus == NULL) {
		Navigate(key, modifiers);
		return;
	}
	focus->KeyDown(bytes, int32(std::strlen(bytes)));
}

void BWindow::Private::OnKeyUp(BMessage* message)
{
	const char* bytes = "";
	message->FindString("bytes", &bytes);
	if (focus != NULL)
		focus->KeyUp(bytes, int32(std::strlen(bytes)));
}

void BWindow::Private::OnActivated(BMessage* message)
{
	bool now = false;
	message->FindBool("active", &now);
	if (now == active)
		return;
	active = now;
	window->WindowActivated(active);
	std::vector<BView*> order;
	CollectViews(&order);
	for (BView* view : order) {
		// An earlier hook may have taken a later view away.
		if (view->Window() == window)
			view->WindowActivated(active);
	}
}

void BWindow::Private::OnMoved(BMessage* message)
{
	window->FrameMoved(PointOf(message, "where"));
}

void BWindow::Private::OnUpdate(BMessage*)
{
	// Cleared first, so what a Draw invalidates gets an update of its own.
	updatePosted = false;
	RunUpdate();
}

void BWindow::Private::OnPresent(BMessage*)
{
	presentPosted = false;
}

void BWindow::Private::OnClose(BMessage*)
{
	if (window->QuitRequested())
		window->Quit();
}

bool BWindow::Private::RunDefaultShortcut(uint32 key, uint32 modifiers)
{
	if ((modifiers & (B_OPTION_KEY | B_CONTROL_KEY)) != 0)
		return false;
	switch (std::tolower(int(key))) {
	case 'q':
		if (be_app != NULL)
			be_app->PostMessage(B_QUIT_REQUESTED);
		return true;
	case 'w':
		window->PostMessage(kit::kMsgClose);
		return true;
	case 'x':
		return PostToTextFocus(B_CUT);
	case 'c':
		return PostToTextFocus(B_COPY);
	case 'v':
		return PostToTextFocus(B_PASTE);
	case 'a':
		return PostToTextFocus(B_SELECT_ALL);
	default:
		return false;
	}
}

bool BWindow::Private::PostToTextFocus(uint32 what)
{
	if (dynamic_cast<BTextView*>(focus) == NULL)
		return false;
	window->PostMessage(what, focus);
	return true;
}

bool BWindow::Private::Navigate(uint32 key, uint32 modifiers)
{
	if (key != B_TAB || (modifiers & (B_COMMAND_KEY | B_OPTION_KEY | B_CONTROL_KEY)) != 0)
		return false;
	std::vector<BView*> order;
	CollectViews(&order);
	std::erase_if(
		order, [](const BView* v) { return (v->Flags() & B_NAVIGABLE) == 0 || !v->_IsVisible(); });
	if (order.empty())
		return false;
	bool backwards = (modifiers & B_SHIFT_KEY) != 0;
	auto at = std::find(order.begin(), order.end(), focus);
	size_t next;
	if (at == order.end())
		next = backwards ? order.size() - 1 : 0;
	else if (backwards)
		next = (size_t(at - order.begin()) + order.size() - 1) % order.size();
	else
		next = (size_t(at - order.begin()) + 1) % order.size();
	order[next]->MakeFocus(true);
	// Reached by the keyboard, a text view offers its whole text for typing over.
	if (BTextView* text = dynamic_cast<BTextView*>(order[next]))
		text->SelectAll();
	return true;
}
