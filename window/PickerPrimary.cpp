// The primary selection in the channel fields: a middle click in a field
// pastes it at the click, as GTK and Qt entries do, and takes the path of
// Command+V there: a whole color becomes the current color, any other text
// goes in through the field's filter. Selecting text in a field offers it
// (the kit's text view does that).
#include "PickerWindow.h"

#include <ClipboardText.h>
#include <InterfaceDefs.h>
#include <Message.h>
#include <TextControl.h>
#include <TextView.h>

namespace {

enum : uint32 {
	MSG_PRIMARY_TEXT = 'prmt' // the primary selection's text for a middle click in a field
};

} // namespace

bool window::PastePrimaryAt(BMessage* message)
{
	int32 buttons = 0;
	BPoint screen;
	if (message->FindInt32("buttons", &buttons) != B_OK || buttons != B_TERTIARY_MOUSE_BUTTON ||
		message->FindPoint("screen_where", &screen) != B_OK)
		return false;
	for (BTextControl* field : entry) {
		BTextView* text = field->TextView();
		const BPoint local = text->ConvertFromScreen(screen);
		if (!text->Bounds().Contains(local))
			continue;
		text->MakeFocus(true);
		const int32 offset = text->OffsetAt(local);
		text->Select(offset, offset);
		pasteField = field;
		request_primary_selection_text(this, MSG_PRIMARY_TEXT);
		return true;
	}
	return false;
}

bool window::HandlePrimaryMessage(BMessage* message)
{
	if (message->what != MSG_PRIMARY_TEXT)
		return false;
	OnFieldText(message);
	return true;
}
