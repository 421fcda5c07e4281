/*
 * Paints one row and turns clicks and keys into messages posted to the window; nothing here copies
 * text or changes the chosen format itself. What the row shows comes in through SetText and
 * SetChosen, which return early when nothing changed and otherwise invalidate what Draw must
 * repaint. Draw works in two parts split at kTextLeft, so a text change leaves the mark and name
 * alone.
 */
#include "FormatRow.h"

#include "ColorInfoWindow.h"
#include "TextChange.h"

#include <InterfaceDefs.h>
#include <Message.h>
#include <Window.h>

#include <algorithm>

namespace {

constexpr rgb_color kPanel = {216, 216, 216, 255};
constexpr rgb_color kText = {0, 0, 0, 255};
constexpr rgb_color kName = {80, 80, 80, 255};
constexpr rgb_color kFocus = {0, 0, 229, 255};
constexpr float kNameLeft = 18;
constexpr float kTextLeft = 72;

// Gives 0 with no current message or no such field, so MouseDown then takes the click as a copy.
int32 CurrentInt32(const BView* view, const char* name)
{
	int32 value = 0;
	if (BMessage* current = view->Window()->CurrentMessage())
		current->FindInt32(name, &value);
	return value;
}

} // namespace

FormatRow::FormatRow(BRect frame, color_format format)
	: BView(frame, ColorFormatName(format), B_FOLLOW_LEFT | B_FOLLOW_TOP,
			B_WILL_DRAW | B_NAVIGABLE),
	  fFormat(format)
{
	SetViewColor(kPanel);
}

void FormatRow::Draw(BRect updateRect)
{
	const BRect bounds = Bounds();
	font_height height;
	GetFontHeight(&height);
	// Centers ascent plus descent; the 1 is there because a BRect's Height() is one less than its
	// pixel rows. Height 17, ascent 10, descent 3: 25 / 2, cut to 12.
	const float baseline = float(int32((bounds.Height() + 1 + height.ascent - height.descent) / 2));

	// A new text asks for its own part only.
	if (updateRect.left < kTextLeft) {
		if (fChosen) {
			// The mark of the format Copy Color uses.
			SetHighColor(kText);
			const float middle = float(int32(bounds.Height() / 2));
			FillEllipse(BRect(5, middle - 3, 11, middle + 3));
		}
		SetHighColor(kName);
		DrawString(ColorFormatName(fFormat), BPoint(kNameLeft, baseline));
	}
	SetHighColor(kText);
	DrawString(fText.String(), BPoint(kTextLeft, baseline));
	if (IsFocus()) {
		SetHighColor(kFocus);
		StrokeRect(bounds);
	}
}

void FormatRow::MouseDown(BPoint)
{
	MakeFocus(true);
	const bool secondary = (CurrentInt32(this, "buttons") & B_SECONDARY_MOUSE_BUTTON) != 0;
	Ask(secondary ? MSG_ROW_CHOOSE : MSG_ROW_COPY);
}

void FormatRow::KeyDown(const char* bytes, int32 numBytes)
{
	switch (bytes[0]) {
	case B_ENTER:
		Ask(MSG_ROW_COPY);
		return;
	case B_SPACE:
		Ask(MSG_ROW_CHOOSE);
		return;
	case B_UP_ARROW:
	case B_DOWN_ARROW:
		FocusSibling(bytes[0] == B_DOWN_ARROW);
		return;
	default:
		BView::KeyDown(bytes, numBytes);
	}
}

void FormatRow::MakeFocus(bool focus)
{
	if (focus == IsFocus())
		return;
	BView::MakeFocus(focus);
	Invalidate();
}

void FormatRow::SetText(const BString& text)
{
	if (text == fText)
		return;
	float width = 0;
	// Must run before fText and fTextWidth are overwritten, as it compares old with new.
	const TextSpan span = ChangedSpan(this, fText, fTextWidth, text, &width);
	fText = text;
	fTextWidth = width;
	const BRect bounds = Bounds();
	// The span counts from the text's start; clamping keeps it off the name and inside the row.
	Invalidate(BRect(std::max(kTextLeft, kTextLeft + span.left), 0,
					 std::min(bounds.right, kTextLeft + span.right), bounds.bottom));
}

void FormatRow::SetChosen(bool chosen)
{
	if (chosen == fChosen)
		return;
	fChosen = chosen;
	Invalidate();
}

void FormatRow::Ask(uint32 what)
{
	BMessage ask(what);
	ask.AddInt32("format", fFormat);
	Window()->PostMessage(&ask);
}

// The first row goes up to the last one and back, as Tab wraps around.
void FormatRow::FocusSibling(bool down)
{
	const int32 count = Parent()->CountChildren();
	int32 index = 0;
	while (index < count && Parent()->ChildAt(index) != this)
		index++;
	for (int32 step = 1; step < count; step++) {
		// Adding count - step moves back without going negative: of 5 children, up from 0 gives 4.
		// Children that aren't rows are skipped.
		const int32 at = (index + (down ? step : count - step)) % count;
		if (FormatRow* row = dynamic_cast<FormatRow*>(Parent()->ChildAt(at))) {
			row->MakeFocus(true);
			return;
		}
	}
}
