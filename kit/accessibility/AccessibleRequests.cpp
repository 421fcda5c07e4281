// What only a bridge reaches: its asking every window for a tree, and
// readers' requests, which reach a window as messages and are carried out in
// its thread. Apart from the windows' hooks so that it links with the
// bridge's code, away from the start-up code (cmake/accessibility-text.ld).

#include "accessibility/Accessibility.h"
#include "accessibility/AccessibleIds.h"

#include "app/LooperPrivate.h"

#include <Message.h>
#include <Messenger.h>
#include <View.h>
#include <Window.h>

#include <vector>

namespace kit::accessibility {

namespace {

bool IsViewOf(const BWindow* window, const BView* wanted)
{
	std::vector<const BView*> pending;
	for (int32 i = 0; i < window->CountChildren(); i++)
		pending.push_back(window->ChildAt(i));
	while (!pending.empty()) {
		const BView* view = pending.back();
		pending.pop_back();
		if (view == wanted)
			return true;
		for (int32 i = 0; i < view->CountChildren(); i++)
			pending.push_back(view->ChildAt(i));
	}
	return false;
}

void EditText(BView* view, const BMessage* message)
{
	accessible_text_edit edit;
	int32 op = 0;
	if (message->FindInt32("edit", &op) != B_OK || op < int32(B_ACCESSIBLE_SET_TEXT) ||
		op > int32(B_ACCESSIBLE_SELECT_TEXT) || message->FindInt32("start", &edit.start) != B_OK ||
		message->FindInt32("end", &edit.end) != B_OK)
		return;
	edit.op = accessible_text_op(op);
	message->FindString("text", &edit.text);
	view->EditAccessibleText(edit);
}

} // namespace

void DescribeAll()
{
	// Messengers are made outside the registry's lock, which they take, from
	// the address alone: a window gone meanwhile yields one that sends nowhere.
	std::vector<const BLooper*> windows;
	kit::ForEachLooper([&](BLooper* looper) {
		if (dynamic_cast<BWindow*>(looper) != NULL)
			windows.push_back(looper);
	});
	for (const BLooper* window : windows)
		BMessenger(NULL, window).SendMessage(kMsgDescribe);
}

void HandleRequest(BWindow* window, BMessage* message)
{
	int32 id = 0;
	int32 op = 0;
	const void* object = NULL;
	int32 part = 0;
	if (message->FindInt32("id", &id) != B_OK || message->FindInt32("op", &op) != B_OK ||
		!ObjectOf(uint32(id), &object, &part))
		return;
	// The id may name a view of another window or one long gone: only this
	// window's live views are touched.
	BView* view = static_cast<BView*>(const_cast<void*>(object));
	if (object == window || !IsViewOf(window, view))
		return;
	float value = 0;
	switch (op) {
	case kOpSetValue:
		if (message->FindFloat("value", &value) == B_OK)
			view->SetAccessibleValue(value);
		break;
	case kOpAction:
		view->DoAccessibleAction(part);
		break;
	case kOpFocus:
		if ((view->Flags() & B_NAVIGABLE) != 0)
			view->MakeFocus(true);
		break;
	case kOpEditText:
		EditText(view, message);
		break;
	default:
		break;
	}
}

} // namespace kit::accessibility
