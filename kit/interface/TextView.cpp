// One-line text editing.
// Implements: a steady caret, selection by mouse (drag, double-click on a word)
// and by Shift with the arrows, Home and End; UTF-8 aware moves and deletes;
// the clipboard, read without waiting; the primary selection offered with what
// the user selects; byte filters and a byte limit; horizontal
// scrolling that keeps the caret in sight; a focus mark.
// Lacks: several lines, undo, input methods, caret blinking.

#include <TextView.h>

#include <AppDefs.h>
#include <ClipboardText.h>
#include <Message.h>
#include <Window.h>

#include "interface/Look.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace {

// The clipboard's answer to a paste.
constexpr uint32 kMsgPasteText = '_kPT';

// In UTF-8 each byte after a character's first has the form 10xxxxxx. For "é", the bytes C3 A9,
// masking A9 gives 80 and so true, while C3 gives C0 and so false.
bool IsContinuation(char byte)
{
	return (uint8(byte) & 0xc0) == 0x80;
}

// In "aé", three bytes long, going on from offset 1 skips the continuation byte at 2 and lands on
// 3. At or past the end it stays at the end.
int32 NextBoundary(const BString& text, int32 offset)
{
	const int32 length = text.Length();
	if (offset >= length)
		return length;
	offset++;
	while (offset < length && IsContinuation(text[offset]))
		offset++;
	return offset;
}

int32 PreviousBoundary(const BString& text, int32 offset)
{
	if (offset <= 0)
		return 0;
	offset--;
	while (offset > 0 && IsContinuation(text[offset]))
		offset--;
	return offset;
}

// Brings a caller's offset into range, then back to the start of the character it falls in. The
// text's end counts as a boundary.
int32 SnapToBoundary(const BString& text, int32 offset)
{
	offset = std::clamp<int32>(offset, 0, text.Length());
	while (offset > 0 && offset < text.Length() && IsContinuation(text[offset]))
		offset--;
	return offset;
}

// The length of the UTF-8 sequence that starts at `text`, at most `available`.
int32 SequenceLength(const char* text, int32 available)
{
	int32 length = 1;
	while (length < available && IsContinuation(text[length]))
		length++;
	return length;
}

bool IsSpace(char c)
{
	return c == ' ' || c == '\t';
}

// Gives 0 without a window, a current message or the field, which callers then take as no clicks,
// no buttons held or no modifiers.
int32 CurrentInt32(const BView* view, const char* name)
{
	int32 value = 0;
	if (view->Window() != NULL && view->Window()->CurrentMessage() != NULL)
		view->Window()->CurrentMessage()->FindInt32(name, &value);
	return value;
}

} // namespace

BTextView::BTextView(BRect frame, const char* name, BRect textRect, uint32 resizingMode,
					 uint32 flags)
	: BView(frame, name, resizingMode, flags), fTextRect(textRect), fSelStart(0), fSelEnd(0),
	  fAnchor(0), fMaxBytes(INT32_MAX), fEditable(true), fMouseSelecting(false), fScrollX(0)
{
	SetViewColor(kit::look::kField);
	SetFontSize(kit::look::kFontSize);
}

BTextView::~BTextView() = default;

void BTextView::Draw(BRect)
{
	using namespace kit::look;
	const BRect bounds = Bounds();
	const bool focused = IsFocus();
	const float originX = fTextRect.left - fScrollX;
	font_height height;
	GetFontHeight(&height);
	const float textHeight = TextHeight(this);
	// Centres the line in whole pixels, never above the rectangle's top: a rectangle of height 19
	// with text 14 high starts the text 3 pixels down.
	const float baseline = fTextRect.top +
						   std::max(0.0f, float(int32((fTextRect.Height() + 1 - textHeight) / 2))) +
						   height.ascent;

	SetHighColor(ViewColor());
	FillRect(bounds);
	if (focused && fSelStart != fSelEnd) {
		SetHighColor(kSelection);
		// A BRect includes its right edge, so one pixel is taken off to keep the highlight from
		// the next character.
		FillRect(BRect(originX + StringWidth(Text(), fSelStart), fTextRect.top,
					   originX + StringWidth(Text(), fSelEnd) - 1, fTextRect.bottom));
	}
	SetHighColor(kText);
	DrawString(Text(), TextLength(), BPoint(originX, baseline));

	// Scrolled text must not run over the margins around the text rectangle.
	SetHighColor(ViewColor());
	if (fTextRect.left > bounds.left)
		FillRect(BRect(bounds.left, bounds.top, fTextRect.left - 1, bounds.bottom));
	if (fTextRect.right < bounds.right)
		FillRect(BRect(fTextRect.right + 1, bounds.top, bounds.right, bounds.bottom));

	if (focused && fSelStart == fSelEnd && Window()->IsActive()) {
		const float x = originX + StringWidth(Text(), _Caret());
		SetHighColor(kText);
		StrokeLine(BPoint(x, fTextRect.top), BPoint(x, fTextRect.bottom));
	}
	if (focused) {
		SetHighColor(kKeyboardNavigation);
		StrokeRect(bounds);
	}
}

void BTextView::MouseDown(BPoint where)
{
	if (!IsFocus())
		MakeFocus(true);
	const int32 offset = _OffsetAt(where.x);
	if (CurrentInt32(this, "clicks") >= 2) {
		// Dragging stays off after a double-click, or the release that follows would replace the
		// word with a selection made from the anchor to the pointer.
		fMouseSelecting = false;
		_SelectWordAt(offset);
		_OfferPrimary();
		return;
	}
	fMouseSelecting = true;
	_SetSelection(offset, offset);
}

void BTextView::MouseMoved(BPoint where, uint32, const BMessage*)
{
	if (!fMouseSelecting)
		return;
	// The button can be released without MouseUp arriving here. The first move with no button held
	// then ends the drag and leaves the selection as it was.
	if (CurrentInt32(this, "buttons") == 0) {
		fMouseSelecting = false;
		return;
	}
	_SetSelection(fAnchor, _OffsetAt(where.x));
}

void BTextView::MouseUp(BPoint where)
{
	if (!fMouseSelecting)
		return;
	fMouseSelecting = false;
	_SetSelection(fAnchor, _OffsetAt(where.x));
	_OfferPrimary();
}

void BTextView::KeyDown(const char* bytes, int32 numBytes)
{
	if (numBytes <= 0)
		return;
	const uint32 modifiers = uint32(CurrentInt32(this, "modifiers"));
	// A key with Command held is never typed: it is either one of our shortcuts or goes on to
	// BView.
	if ((modifiers & B_COMMAND_KEY) != 0) {
		if (numBytes != 1 || !_CommandKey(bytes[0]))
			BView::KeyDown(bytes, numBytes);
		return;
	}
	// This must come before the control character test, because the arrows, Home, End and
	// Backspace are control codes themselves and would be passed on to BView.
	if (numBytes == 1 && _EditingKey(bytes[0], (modifiers & B_SHIFT_KEY) != 0))
		return;
	if (numBytes == 1 && (uint8(bytes[0]) < 0x20 || bytes[0] == B_DELETE)) {
		// Enter, Tab, Escape and the other keys a one-line view has no use for.
		BView::KeyDown(bytes, numBytes);
		return;
	}
	_Type(bytes, numBytes);
}

void BTextView::MakeFocus(bool focus)
{
	const bool was = IsFocus();
	BView::MakeFocus(focus);
	fMouseSelecting = false;
	if (IsFocus() != was)
		_Redraw();
}

void BTextView::WindowActivated(bool active)
{
	// Draw shows the caret only in an active window, so a focused field has to be redrawn when
	// that changes.
	BView::WindowActivated(active);
	if (IsFocus())
		_Redraw();
}

void BTextView::MessageReceived(BMessage* message)
{
	switch (message->what) {
	case B_SELECT_ALL:
		SelectAll();
		// SelectAll itself offers nothing, since programs call it too. Here, as for the key, the
		// request counts as the user's.
		_OfferPrimary();
		return;
	case B_COPY:
		Copy();
		return;
	case B_CUT:
		Cut();
		return;
	case B_PASTE:
		// A dropped message is the window's business, not a paste.
		if (message->WasDropped())
			break;
		Paste();
		return;
	case kMsgPasteText:
		_PasteAnswered(message);
		return;
	default:
		break;
	}
	BView::MessageReceived(message);
}

void BTextView::SetText(const char* text)
{
	SetText(text, text != NULL ? int32(strlen(text)) : 0);
}

// The byte limit, the filters and the editable flag do not apply here. NULL or a negative length
// gives an empty text, and setting the same text again keeps the selection and the scroll
// position.
void BTextView::SetText(const char* text, int32 length)
{
	const BString replacement(text != NULL ? text : "", std::max<int32>(length, 0));
	if (replacement == fText)
		return;
	// A field whose text was all selected (as after Enter) stays all selected.
	const bool allSelected = fSelStart == 0 && fSelEnd == fText.Length() && fSelEnd > 0;
	fText = replacement;
	fSelEnd = fText.Length();
	fSelStart = fAnchor = allSelected ? 0 : fSelEnd;
	_ScrollToCaret();
	_Redraw();
}

void BTextView::Insert(const char* text)
{
	Insert(text, text != NULL ? int32(strlen(text)) : 0);
}

// Puts the filtered text in place of the selection. Whole sequences are kept or dropped, so no
// partial character is left behind: "a\nb" goes in as "ab". If nothing is kept, the selection
// stays, and if the result is over the limit, nothing changes. The editable flag is left to
// callers.
void BTextView::Insert(const char* text, int32 length)
{
	if (text == NULL || length <= 0)
		return;
	// One line: newlines go, and so does every character with a disallowed byte.
	BString kept;
	for (int32 i = 0; i < length;) {
		const int32 size = SequenceLength(text + i, length - i);
		bool allowed = text[i] != '\n' && text[i] != '\r' && text[i] != '\0';
		for (int32 k = 0; k < size; k++)
			allowed = allowed && IsAllowed(uint8(text[i + k]));
		if (allowed)
			kept.Append(text + i, size);
		i += size;
	}
	if (kept.Length() > 0)
		_Replace(kept.String(), kept.Length());
}

void BTextView::Delete()
{
	Delete(fSelStart, fSelEnd);
}

void BTextView::Delete(int32 start, int32 finish)
{
	// Snapping keeps characters whole: in "aé", deleting 2 to 3 starts at 1 and removes both bytes
	// of "é", while 1 to 2 becomes empty and removes nothing.
	start = SnapToBoundary(fText, start);
	finish = SnapToBoundary(fText, finish);
	if (start >= finish)
		return;
	fText.Remove(start, finish - start);
	fSelStart = fSelEnd = fAnchor = start;
	_ScrollToCaret();
	_Redraw();
}

void BTextView::Select(int32 start, int32 finish)
{
	_SetSelection(SnapToBoundary(fText, start), SnapToBoundary(fText, finish));
}

int32 BTextView::OffsetAt(BPoint point) const
{
	return _OffsetAt(point.x);
}

void BTextView::SelectAll()
{
	_SetSelection(0, fText.Length());
}

void BTextView::GetSelection(int32* start, int32* finish) const
{
	if (start != NULL)
		*start = fSelStart;
	if (finish != NULL)
		*finish = fSelEnd;
}

// In a field that is not editable this still copies, but removes nothing.
void BTextView::Cut()
{
	Copy();
	if (fEditable)
		Delete();
}

void BTextView::Copy()
{
	if (fSelStart == fSelEnd)
		return;
	set_clipboard_text(Text() + fSelStart, fSelEnd - fSelStart);
}

// Only asks for the text. The answer comes later as a message to MessageReceived, and replaces
// whatever is selected by then.
void BTextView::Paste()
{
	if (fEditable)
		request_clipboard_text(this, kMsgPasteText);
}

void BTextView::_PasteAnswered(BMessage* message)
{
	BString text;
	// The field may have stopped being editable between the request and its answer, so the flag is
	// tested again.
	if (fEditable && message->FindString("text", &text) == B_OK)
		Insert(text.String(), text.Length());
}

// A text already longer than the new limit is kept; the limit is tested when text is next typed or
// inserted.
void BTextView::SetMaxBytes(int32 max)
{
	fMaxBytes = std::max<int32>(max, 0);
}

void BTextView::DisallowChar(uint32 c)
{
	if (c < fDisallowed.size())
		fDisallowed.set(c);
}

void BTextView::AllowChar(uint32 c)
{
	if (c < fDisallowed.size())
		fDisallowed.reset(c);
}

bool BTextView::IsAllowed(uint32 c) const
{
	return c >= fDisallowed.size() || !fDisallowed.test(c);
}

void BTextView::MakeEditable(bool editable)
{
	fEditable = editable;
}

void BTextView::SetTextRect(BRect rect)
{
	if (rect == fTextRect)
		return;
	fTextRect = rect;
	_ScrollToCaret();
	_Redraw();
}

// The caret is the end of the selection away from the anchor: for 2 to 5 it is 5 with the anchor
// at 2, and 2 with the anchor at 5.
int32 BTextView::_Caret() const
{
	return fAnchor == fSelStart ? fSelEnd : fSelStart;
}

void BTextView::_SetSelection(int32 anchor, int32 caret)
{
	const int32 start = std::min(anchor, caret);
	const int32 end = std::max(anchor, caret);
	// The anchor is compared too, because the same range with its caret at the other end extends
	// and scrolls differently.
	if (start == fSelStart && end == fSelEnd && anchor == fAnchor)
		return;
	fSelStart = start;
	fSelEnd = end;
	fAnchor = anchor;
	_ScrollToCaret();
	_Redraw();
}

// Replaces the selection, or refuses the whole text when the result would be
// longer than the limit.
bool BTextView::_Replace(const char* text, int32 length)
{
	const int32 selected = fSelEnd - fSelStart;
	// The selected bytes count as freed: with a limit of 5, typing 3 bytes over 2 selected ones in
	// "hello" would make 6 and is refused. The sum is 64-bit so that it cannot overflow.
	if (int64(fText.Length()) - selected + length > fMaxBytes)
		return false;
	fText.Remove(fSelStart, selected);
	// The copy gives Insert a terminated string of just these bytes.
	fText.Insert(BString(text, length).String(), fSelStart);
	fSelStart = fSelEnd = fAnchor = fSelStart + length;
	_ScrollToCaret();
	_Redraw();
	return true;
}

// True means the key is used up, even where it changes nothing, such as Left at the start, so
// KeyDown does not pass it on.
bool BTextView::_EditingKey(char key, bool extend)
{
	const int32 caret = _Caret();
	switch (key) {
	case B_LEFT_ARROW:
		// Without Shift, an arrow first drops a selection to its end on that side: from 2 to 5,
		// Left goes to 2 and Right to 5.
		_MoveCaret(!extend && fSelStart != fSelEnd ? fSelStart : PreviousBoundary(fText, caret),
				   extend);
		return true;
	case B_RIGHT_ARROW:
		_MoveCaret(!extend && fSelStart != fSelEnd ? fSelEnd : NextBoundary(fText, caret), extend);
		return true;
	case B_HOME:
		_MoveCaret(0, extend);
		return true;
	case B_END:
		_MoveCaret(fText.Length(), extend);
		return true;
	case B_BACKSPACE:
		_Erase(false);
		return true;
	case B_DELETE:
		_Erase(true);
		return true;
	default:
		return false;
	}
}

bool BTextView::_CommandKey(char key)
{
	switch (key) {
	case 'a':
	case 'A':
		SelectAll();
		_OfferPrimary();
		return true;
	case 'c':
	case 'C':
		Copy();
		return true;
	case 'x':
	case 'X':
		Cut();
		return true;
	case 'v':
	case 'V':
		Paste();
		return true;
	default:
		return false;
	}
}

// Unlike Insert, one disallowed byte refuses the whole input. On false the text and selection are
// untouched, which _TypeOver relies on to restore its own changes.
bool BTextView::_Type(const char* bytes, int32 numBytes)
{
	if (!fEditable)
		return false;
	for (int32 i = 0; i < numBytes; i++) {
		if (!IsAllowed(uint8(bytes[i])))
			return false;
	}
	return _Replace(bytes, numBytes);
}

void BTextView::_MoveCaret(int32 offset, bool extend)
{
	_SetSelection(extend ? fAnchor : offset, offset);
	if (extend)
		_OfferPrimary();
}

// What the user selects becomes the primary selection; what the program
// selects does not.
void BTextView::_OfferPrimary()
{
	if (fSelStart != fSelEnd)
		set_primary_selection_text(fText.String() + fSelStart, fSelEnd - fSelStart);
}

// At either end of the text the neighbouring boundary is the caret itself, so Delete gets an empty
// range and does nothing.
void BTextView::_Erase(bool forward)
{
	if (!fEditable)
		return;
	if (fSelStart != fSelEnd) {
		Delete();
		return;
	}
	if (forward)
		Delete(fSelStart, NextBoundary(fText, fSelStart));
	else
		Delete(PreviousBoundary(fText, fSelStart), fSelStart);
}

// Finds the character boundary nearest to x, undoing the shift Draw applies. With boundaries at 0,
// 8 and 16, a target of 11 picks 8. A tie goes to the earlier one, and points beyond the text give
// its start or end.
int32 BTextView::_OffsetAt(float x) const
{
	const float target = x - fTextRect.left + fScrollX;
	int32 best = 0;
	float bestDistance = std::abs(target);
	for (int32 offset = 0; offset < fText.Length();) {
		offset = NextBoundary(fText, offset);
		const float distance = std::abs(StringWidth(Text(), offset) - target);
		if (distance < bestDistance) {
			best = offset;
			bestDistance = distance;
		}
	}
	return best;
}

// A word is a run of characters between spaces, so "0.50" is one word.
void BTextView::_SelectWordAt(int32 offset)
{
	// Going byte by byte cannot split a character, as space and tab never occur inside a UTF-8
	// sequence. An offset just after a word selects that word; between two spaces the selection is
	// empty.
	int32 start = offset;
	int32 end = offset;
	while (start > 0 && !IsSpace(fText[start - 1]))
		start--;
	while (end < fText.Length() && !IsSpace(fText[end]))
		end++;
	_SetSelection(start, end);
}

// Call it after any change to the text, caret or rectangle, since Draw and _OffsetAt both use
// fScrollX.
void BTextView::_ScrollToCaret()
{
	const float width = fTextRect.Width();
	const float caretX = StringWidth(Text(), _Caret());
	const float textWidth = StringWidth(Text());
	if (caretX - fScrollX > width)
		fScrollX = caretX - width;
	if (caretX < fScrollX)
		fScrollX = caretX;
	// Leaves no gap after text that has shrunk: at width 100 and scroll 30, a text cut to 90 gives
	// -10, raised to 0.
	fScrollX = std::max(0.0f, std::min(fScrollX, textWidth - width));
}

void BTextView::_Redraw()
{
	if (Window() != NULL)
		Invalidate();
}
