// What a text view tells readers, and what their edits do to it: the paths
// the user's keys take, so a field's filters and limit hold for readers too.

#include "interface/TextInput.h"

#include <Accessible.h>
#include <ClipboardText.h>
#include <Message.h>
#include <TextControl.h>
#include <TextView.h>

namespace {

// The clipboard's answer to a reader's paste into a text control.
constexpr uint32 kMsgReaderPaste = '_kRP';

bool ChangesText(accessible_text_op op)
{
	return op == B_ACCESSIBLE_SET_TEXT || op == B_ACCESSIBLE_INSERT_TEXT ||
		   op == B_ACCESSIBLE_DELETE_TEXT || op == B_ACCESSIBLE_CUT_TEXT;
}

bool StartsCharacter(char c)
{
	return (uint8(c) & 0xc0) != 0x80;
}

int32 CharacterIndex(const BString& text, int32 offset)
{
	int32 index = 0;
	for (int32 i = 0; i < offset && i < text.Length(); i++)
		index += StartsCharacter(text[i]);
	return index;
}

// The byte offset of a character; past the end, or negative, is the end.
int32 ByteOffset(const BString& text, int32 index)
{
	if (index < 0)
		return text.Length();
	int32 seen = -1;
	for (int32 i = 0; i < text.Length(); i++) {
		if (StartsCharacter(text[i]) && ++seen == index)
			return i;
	}
	return text.Length();
}

// Keys that type nothing: a one-line field never holds them.
bool HasControlCharacter(const BString& text)
{
	for (int32 i = 0; i < text.Length(); i++) {
		if (uint8(text[i]) < 0x20 || text[i] == 0x7f)
			return true;
	}
	return false;
}

} // namespace

// A text control's field is named by the control, which is what a reader
// means by the field.
void BTextView::GetAccessibleInfo(accessible_info* info) const
{
	info->role = B_ACCESSIBLE_ENTRY;
	const BTextControl* control = dynamic_cast<const BTextControl*>(Parent());
	info->name = control != NULL ? control->Name() : Name();
	if ((Flags() & B_NAVIGABLE) != 0)
		info->flags |= B_ACCESSIBLE_FOCUSABLE;
	if (IsEditable())
		info->flags |= B_ACCESSIBLE_EDITABLE;
	info->flags |= B_ACCESSIBLE_SELECTABLE_TEXT;
	info->hasText = true;
	info->text = Text();
	info->caret = CharacterIndex(fText, _Caret());
	info->selectionStart = CharacterIndex(fText, fSelStart);
	info->selectionEnd = CharacterIndex(fText, fSelEnd);
}

bool BTextView::EditAccessibleText(const accessible_text_edit& edit)
{
	const int32 start = ByteOffset(fText, edit.start);
	const int32 end = ByteOffset(fText, edit.end);
	if (edit.op == B_ACCESSIBLE_SELECT_TEXT) {
		_SetSelection(start, end);
		return true;
	}
	if (edit.op == B_ACCESSIBLE_COPY_TEXT || edit.op == B_ACCESSIBLE_CUT_TEXT) {
		if (start >= end || (edit.op == B_ACCESSIBLE_CUT_TEXT && !fEditable))
			return false;
		set_clipboard_text(Text() + start, end - start);
	}
	if (!fEditable)
		return edit.op == B_ACCESSIBLE_COPY_TEXT;
	switch (edit.op) {
	case B_ACCESSIBLE_SET_TEXT:
		return _TypeOver(0, fText.Length(), edit.text);
	case B_ACCESSIBLE_INSERT_TEXT:
		return _TypeOver(start, start, edit.text);
	case B_ACCESSIBLE_DELETE_TEXT:
	case B_ACCESSIBLE_CUT_TEXT:
		if (start >= end)
			return false;
		Delete(start, end);
		return true;
	case B_ACCESSIBLE_PASTE_TEXT:
		_SetSelection(start, start);
		Paste();
		return true;
	default:
		return edit.op == B_ACCESSIBLE_COPY_TEXT;
	}
}

// The range selected and the text typed over it, or, where typing it would be
// refused, nothing changed at all.
bool BTextView::_TypeOver(int32 start, int32 end, const BString& text)
{
	if (HasControlCharacter(text))
		return false;
	const int32 selStart = fSelStart;
	const int32 selEnd = fSelEnd;
	const int32 anchor = fAnchor;
	fSelStart = fAnchor = start;
	fSelEnd = end;
	if (_Type(text.String(), text.Length()))
		return true;
	fSelStart = selStart;
	fSelEnd = selEnd;
	fAnchor = anchor;
	return false;
}

bool _BTextInput_::EditAccessibleText(const accessible_text_edit& edit)
{
	if (edit.op != B_ACCESSIBLE_PASTE_TEXT) {
		const bool took = BTextView::EditAccessibleText(edit);
		if (took && ChangesText(edit.op))
			fControl->_Commit();
		return took;
	}
	if (!IsEditable())
		return false;
	accessible_text_edit caret;
	caret.start = caret.end = edit.start;
	BTextView::EditAccessibleText(caret);
	return request_clipboard_text(this, kMsgReaderPaste) == B_OK;
}

// The paste is the user's (what the field refuses is left out), and then
// committed as a reader's other changes are.
void _BTextInput_::MessageReceived(BMessage* message)
{
	if (message->what != kMsgReaderPaste) {
		BTextView::MessageReceived(message);
		return;
	}
	BString text;
	if (IsEditable() && message->FindString("text", &text) == B_OK) {
		Insert(text.String(), text.Length());
		fControl->_Commit();
	}
}
