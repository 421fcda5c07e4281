// The context menu from the keyboard, beyond the classic picker: the Menu key
// or Shift+F10 opens it at the focused widget. The same early look at each
// message hands a middle click in a field to PickerPrimary.cpp.
#include "PickerWindow.h"

#include "BackgroundView.h"

#include <InterfaceDefs.h>
#include <Message.h>

void window::DispatchMessage(BMessage* message, BHandler* handler)
{
	if (message->what == B_KEY_DOWN && IsContextMenuKey(message)) {
		OpenMenuAtFocus();
		return;
	}
	if (message->what == B_MOUSE_DOWN && PastePrimaryAt(message))
		return;
	// The keys of a focused well (PickerKeyboard.cpp) come before the window's.
	BView* focus = CurrentFocus();
	if (message->what != B_KEY_DOWN || !HandleWellKey(message))
		BWindow::DispatchMessage(message, handler);
	ShowFocusChange(focus);
}

bool window::IsContextMenuKey(const BMessage* message) const
{
	const char* bytes = NULL;
	int32 key = 0;
	int32 modifiers = 0;
	if (message->FindString("bytes", &bytes) != B_OK || bytes[0] != B_FUNCTION_KEY)
		return false;
	message->FindInt32("key", &key);
	message->FindInt32("modifiers", &modifiers);
	const int32 held = modifiers & (B_SHIFT_KEY | B_COMMAND_KEY | B_OPTION_KEY | B_CONTROL_KEY);
	return (key == B_MENU_KEY_CODE && held == 0) || (key == B_F10_KEY && held == B_SHIFT_KEY);
}

// Below the focused widget's left end, or near the window's top-left corner.
void window::OpenMenuAtFocus()
{
	BView* focus = CurrentFocus();
	BPoint where = focus != NULL ? focus->ConvertToScreen(focus->Bounds().LeftBottom())
								 : background->ConvertToScreen(BPoint(10, 10));
	BMessage open(MSG_MENU);
	open.AddPoint("point", where);
	PostMessage(&open);
}
