// The preview and the wells from the keyboard. They join the Tab order after
// the sliders once the window is built, show a mark while focused, and take
// keys that stand in for the drags a mouse user makes: each key takes the
// path the matching drop takes.
#include "PickerWindow.h"

#include "ColorDrag.h"
#include "ColorTextParser.h"
#include "ColorView.h"
#include "ColorWell.h"

#include <ClipboardText.h>
#include <InterfaceDefs.h>
#include <Message.h>

#include <array>
#include <cctype>
#include <cstring>

namespace {

enum : uint32 {
	MSG_WELL_TEXT = 'wltx' // the clipboard's text for a paste into a well
};

constexpr uint32 kHeldMask = B_SHIFT_KEY | B_COMMAND_KEY | B_OPTION_KEY | B_CONTROL_KEY;

} // namespace

void window::MakeColorsNavigable()
{
	preview->SetFlags(preview->Flags() | B_NAVIGABLE);
	for (ColorWell* target : well)
		target->SetFlags(target->Flags() | B_NAVIGABLE);
}

int32 window::FocusedWell() const
{
	for (int32 i = 0; i < kWellCount; i++) {
		if (well[i]->IsFocus())
			return i;
	}
	return -1;
}

// Ctrl+C on the preview needs nothing here: with no field focused it already
// copies the current color.
bool window::HandleWellKey(BMessage* message)
{
	const int32 index = FocusedWell();
	const char* bytes = NULL;
	if (index < 0 || message->FindString("bytes", &bytes) != B_OK)
		return false;
	int32 modifiers = 0;
	int32 rawChar = 0;
	message->FindInt32("modifiers", &modifiers);
	message->FindInt32("raw_char", &rawChar);
	const uint32 held = uint32(modifiers) & kHeldMask;
	uint32 key = uint32(rawChar);
	if (key == 0 && bytes[0] != '\0' && bytes[1] == '\0')
		key = uint8(bytes[0]);
	ColorWell* target = well[index];

	if (held == B_COMMAND_KEY && std::tolower(int(key)) == 'c') {
		const std::array<char, 7> text = ColorText(target->GetColor());
		set_clipboard_text(text.data(), int32(text.size()));
		return true;
	}
	if (held == B_COMMAND_KEY && std::tolower(int(key)) == 'v') {
		pasteWell = target;
		request_clipboard_text(this, MSG_WELL_TEXT);
		return true;
	}
	if ((key == B_ENTER && held == B_SHIFT_KEY) || (key == B_INSERT && held == 0)) {
		DropOnWell(target, color);
		return true;
	}
	if (held != 0)
		return false;
	switch (key) {
	case B_SPACE:
	case B_ENTER:
		DropOnCurrentColor(target->GetColor());
		return true;
	case B_LEFT_ARROW:
		if (index > 0)
			well[index - 1]->MakeFocus(true);
		return true;
	case B_RIGHT_ARROW:
		if (index + 1 < kWellCount)
			well[index + 1]->MakeFocus(true);
		return true;
	default:
		return false;
	}
}

// A view that gains or loses the keyboard is drawn again, so its mark
// follows the focus; the kit leaves that to each view. Invalidated rather
// than drawn: the window has presented this message's drawing already.
void window::ShowFocusChange(BView* before)
{
	BView* now = CurrentFocus();
	if (now == before)
		return;
	for (BView* view : {before, now}) {
		if (view != NULL && (view == preview || dynamic_cast<ColorWell*>(view) != NULL))
			view->Invalidate();
	}
}

bool window::HandleKeyboardMessage(BMessage* message)
{
	if (message->what != MSG_WELL_TEXT)
		return false;
	ColorWell* target = pasteWell;
	pasteWell = NULL;
	const char* text = NULL;
	rgb_color pasted = {};
	if (target != NULL && message->FindString("text", &text) == B_OK &&
		ParseColorText(text, int32(strlen(text)), &pasted))
		DropOnWell(target, pasted);
	return true;
}
