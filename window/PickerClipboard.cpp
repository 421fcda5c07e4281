// Whole colors to and from the clipboard as text, beyond the classic picker:
// the menu items, their shortcuts and Command+C/V outside the fields. A
// pasted color takes the path of a color dropped on the preview.
#include "PickerWindow.h"

#include "ColorDrag.h"
#include "ColorTextParser.h"

#include <Catalog.h>
#include <ClipboardText.h>
#include <InterfaceDefs.h>
#include <MenuItem.h>
#include <Message.h>
#include <PopUpMenu.h>
#include <TextControl.h>
#include <TextView.h>

#include <array>
#include <cstring>
#include <utility>

namespace {

enum : uint32 {
	MSG_COPY_COLOR = 'cpyc',  // the menu item, Command+Shift+C
	MSG_PASTE_COLOR = 'pstc', // the menu item, Command+Shift+V
	MSG_COPY_KEY = 'cpyk',	  // Command+C: the field's selection, or the color
	MSG_PASTE_KEY = 'pstk',	  // Command+V: into the field, or the color
	MSG_COLOR_TEXT = 'clrt',  // the clipboard's text for a color paste
	MSG_FIELD_TEXT = 'fldt'	  // the clipboard's text for a paste into a field
};

} // namespace

// The group of added items, after the notations and before "About...", with
// a separator of its own below it; each item is aimed at the window.
void window::AddExtraItems()
{
	const struct
	{
		const char* label;
		uint32 what;
		char shortcut;
		uint32 modifiers;
	} items[] = {
		{B_TRANSLATE("Copy Color"), MSG_COPY_COLOR, 'C', B_SHIFT_KEY},
		{B_TRANSLATE("Paste Color"), MSG_PASTE_COLOR, 'V', B_SHIFT_KEY},
	};
	for (const auto& added : items) {
		BMenuItem* item =
			new BMenuItem(added.label, new BMessage(added.what), added.shortcut, added.modifiers);
		menu->AddItem(item);
		item->SetTarget(this, NULL);
	}
	AddPaletteItems();
	AddPickItem();
	AddInfoItem();
	menu->AddItem(new BSeparatorItem());

	AddShortcut('C', B_COMMAND_KEY | B_SHIFT_KEY, new BMessage(MSG_COPY_COLOR));
	AddShortcut('V', B_COMMAND_KEY | B_SHIFT_KEY, new BMessage(MSG_PASTE_COLOR));
	AddShortcut('C', B_COMMAND_KEY, new BMessage(MSG_COPY_KEY));
	AddShortcut('V', B_COMMAND_KEY, new BMessage(MSG_PASTE_KEY));
}

bool window::HandleExtraMessage(BMessage* message)
{
	using Handler = void (window::*)(BMessage*);
	static const std::pair<uint32, Handler> kHandlers[] = {
		{MSG_COPY_COLOR, &window::OnCopyColor}, {MSG_PASTE_COLOR, &window::OnPasteColor},
		{MSG_COPY_KEY, &window::OnCopyKey},		{MSG_PASTE_KEY, &window::OnPasteKey},
		{MSG_COLOR_TEXT, &window::OnColorText}, {MSG_FIELD_TEXT, &window::OnFieldText},
	};
	for (const auto& [what, handler] : kHandlers) {
		if (message->what == what) {
			(this->*handler)(message);
			return true;
		}
	}
	return HandlePaletteMessage(message) || HandlePrimaryMessage(message);
}

BTextControl* window::FocusedField() const
{
	for (BTextControl* field : entry) {
		if (field->TextView()->IsFocus())
			return field;
	}
	return NULL;
}

void window::OnCopyColor(BMessage*)
{
	const BString text = FormatColor(color, copyFormat);
	set_clipboard_text(text.String(), text.Length());
}

void window::OnPasteColor(BMessage*)
{
	request_clipboard_text(this, MSG_COLOR_TEXT);
}

void window::OnCopyKey(BMessage* message)
{
	if (BTextControl* field = FocusedField()) {
		field->TextView()->Copy();
		return;
	}
	OnCopyColor(message);
}

void window::OnPasteKey(BMessage* message)
{
	BTextControl* field = FocusedField();
	if (field == NULL) {
		OnPasteColor(message);
		return;
	}
	pasteField = field;
	request_clipboard_text(this, MSG_FIELD_TEXT);
}

void window::OnColorText(BMessage* message)
{
	const char* text = NULL;
	rgb_color pasted = {};
	if (message->FindString("text", &text) == B_OK &&
		ParseColorText(text, int32(strlen(text)), &pasted))
		DropOnCurrentColor(pasted);
}

void window::OnFieldText(BMessage* message)
{
	BTextControl* field = pasteField;
	pasteField = NULL;
	const char* text = NULL;
	if (message->FindString("text", &text) != B_OK)
		return;
	rgb_color pasted = {};
	if (ParseColorText(text, int32(strlen(text)), &pasted)) {
		DropOnCurrentColor(pasted);
		return;
	}
	// Anything else is the field's own paste, if it still has the keyboard.
	if (field != NULL && field == FocusedField())
		field->TextView()->Insert(text);
}
