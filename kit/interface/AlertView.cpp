// The alert's view: layout, drawing, and choosing a button by mouse or key.

#include "interface/AlertView.h"

#include "interface/Look.h"

#include <Message.h>
#include <Window.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr float kMargin = 12;
constexpr float kStripeWidth = 30;
constexpr float kIconLeft = 14;
constexpr float kIconSize = 32;
constexpr float kButtonSpacing = 8;
constexpr float kUsualButtonWidth = 75;
constexpr float kLabelPadding = 20;
constexpr float kMinWidth = 240;
// The default button's ring lies this far outside its frame.
constexpr float kRing = 3;

constexpr rgb_color kButtonFace = {232, 232, 232, 255};

struct IconLook
{
	rgb_color color;
	const char* glyph;
};

// The default branch serves the info type and also any value without a case. The empty type never
// gets this far, since Draw() skips the icon for it.
IconLook IconFor(alert_type type)
{
	switch (type) {
	case B_IDEA_ALERT:
		return {{232, 200, 0, 255}, "?"};
	case B_WARNING_ALERT:
		return {{240, 150, 0, 255}, "!"};
	case B_STOP_ALERT:
		return {{200, 24, 24, 255}, "X"};
	default:
		return {{40, 90, 200, 255}, "i"};
	}
}

// Keeps empty lines: "a\n\nb" gives "a", "" and "b". Null or empty text gives one empty line, so
// the result has at least one entry.
std::vector<BString> SplitLines(const char* text)
{
	std::vector<BString> lines;
	const char* start = text != NULL ? text : "";
	for (;;) {
		const char* end = std::strchr(start, '\n');
		if (end == NULL) {
			lines.emplace_back(start);
			return lines;
		}
		lines.emplace_back(start, int32(end - start));
		start = end + 1;
	}
}

} // namespace

namespace kit {

AlertView::AlertView(const char* text, const std::vector<BString>& buttons, button_width width,
					 alert_type type)
	: BView(BRect(0, 0, 99, 49), "_alert_", B_FOLLOW_ALL, B_WILL_DRAW), fLines(SplitLines(text)),
	  fLabels(buttons), fWidthMode(width), fType(type), fPressed(-1), fPressedInside(false),
	  fChosen(false)
{
	SetViewColor(look::kPanel);
	SetLowColor(look::kPanel);
	// Must be set before PreferredBounds() runs, because text and button widths are measured with
	// the current font size.
	SetFontSize(look::kFontSize);
}

float AlertView::_TextLeft() const
{
	// With an icon this is 14 + 32 + 12 = 58, otherwise just the margin of 12.
	return fType == B_EMPTY_ALERT ? kMargin : kIconLeft + kIconSize + kMargin;
}

float AlertView::_LineHeight() const
{
	return look::TextHeight(this) + 3;
}

float AlertView::_ButtonHeight() const
{
	return look::TextHeight(this) + 10;
}

// Returns one width per label, in label order. Labels 30 and 50 wide become 50 and 70 with
// padding; the widest mode makes both 70, the usual mode raises both to 75, and any other mode
// leaves them.
std::vector<float> AlertView::_ButtonWidths() const
{
	std::vector<float> widths;
	for (const BString& label : fLabels)
		widths.push_back(std::ceil(StringWidth(label.String())) + kLabelPadding);
	if (fWidthMode == B_WIDTH_FROM_WIDEST) {
		// Without buttons max_element() would return end(), which must not be dereferenced.
		const float widest = widths.empty() ? 0 : *std::max_element(widths.begin(), widths.end());
		std::fill(widths.begin(), widths.end(), widest);
	} else if (fWidthMode == B_WIDTH_AS_USUAL) {
		for (float& w : widths)
			w = std::max(w, kUsualButtonWidth);
	}
	return widths;
}

BRect AlertView::PreferredBounds() const
{
	float textWidth = 0;
	for (const BString& line : fLines)
		textWidth = std::max(textWidth, std::ceil(StringWidth(line.String())));
	// Adds a spacing after each button, one more than there are gaps, and the width below takes
	// one off. Two buttons of 75 need 166 - 8 + 30 = 188, so the minimum of 240 wins.
	float buttonsWidth = 0;
	for (float w : _ButtonWidths())
		buttonsWidth += w + kButtonSpacing;

	const float textHeight = _LineHeight() * float(fLines.size());
	const float contentHeight = std::max(textHeight, fType == B_EMPTY_ALERT ? 0 : kIconSize);
	const float width =
		std::max({_TextLeft() + textWidth + kMargin,
				  buttonsWidth - kButtonSpacing + 2 * (kMargin + kRing), kMinWidth});
	const float height = kMargin + contentHeight + kMargin + _ButtonHeight() + kRing + kMargin;
	// Edges are inclusive, so a width of 240 gives a right edge of 239.
	return BRect(0, 0, std::ceil(width) - 1, std::ceil(height) - 1);
}

// Works from the right edge leftwards, so the last button keeps the corner. With a right edge of
// 239 the first limit is 239 - 12 - 3 = 224; a button of 75 covers 150 to 224, and the next one
// ends at 141, leaving 8 pixels between them.
void AlertView::Layout()
{
	const std::vector<float> widths = _ButtonWidths();
	const float height = _ButtonHeight();
	const BRect bounds = Bounds();
	float right = bounds.right - kMargin - kRing;
	const float bottom = bounds.bottom - kMargin - kRing;
	fButtonFrames.assign(widths.size(), BRect());
	for (size_t i = widths.size(); i-- > 0;) {
		fButtonFrames[i] = BRect(right - widths[i] + 1, bottom - height + 1, right, bottom);
		right -= widths[i] + kButtonSpacing;
	}
}

BRect AlertView::ButtonFrame(int32 index) const
{
	if (index < 0 || index >= int32(fButtonFrames.size()))
		return BRect();
	return fButtonFrames[size_t(index)];
}

void AlertView::AttachedToWindow()
{
	// The frames depend on the bounds, so the view must have its final size before it is added; a
	// later resize needs another Layout().
	Layout();
	// Enter and Escape reach the alert without a click first.
	MakeFocus(true);
}

void AlertView::Draw(BRect)
{
	if (fType != B_EMPTY_ALERT)
		_DrawIcon();

	font_height height;
	GetFontHeight(&height);
	SetHighColor(look::kText);
	const float left = _TextLeft();
	for (size_t i = 0; i < fLines.size(); i++) {
		// DrawString() takes the baseline, not the top of the text, hence the added ascent.
		const float baseline = kMargin + std::ceil(height.ascent) + float(i) * _LineHeight();
		DrawString(fLines[i].String(), BPoint(left, baseline));
	}
	for (int32 i = 0; i < int32(fButtonFrames.size()); i++)
		_DrawButton(i);
}

void AlertView::_DrawIcon()
{
	SetHighColor(look::kHighlight);
	FillRect(BRect(0, 0, kStripeWidth - 1, Bounds().bottom));

	const IconLook icon = IconFor(fType);
	const BRect disc(kIconLeft, kMargin, kIconLeft + kIconSize - 1, kMargin + kIconSize - 1);
	SetHighColor(icon.color);
	FillEllipse(disc);
	SetHighColor(look::kDarkShadow);
	StrokeEllipse(disc);

	// The glyph needs a larger font, but text and buttons are drawn afterwards with the view's
	// size, so it is put back at the end.
	const float saved = FontSize();
	SetFontSize(20);
	font_height height;
	GetFontHeight(&height);
	const float x = disc.left + std::floor((disc.Width() + 1 - StringWidth(icon.glyph)) / 2);
	// Centers the span from ascent to descent. In a height of 32 with ascent 19 and descent 5, the
	// baseline lies floor((32 + 19 - 5) / 2) = 23 below the top.
	const float baseline =
		disc.top + std::floor((disc.Height() + 1 + height.ascent - height.descent) / 2);
	SetHighColor(look::kLight);
	DrawString(icon.glyph, BPoint(x, baseline));
	SetFontSize(saved);
}

void AlertView::_DrawButton(int32 index)
{
	using namespace look;
	const BRect frame = fButtonFrames[size_t(index)];
	// A held button looks raised again while the pointer is off it, which shows that letting go
	// there chooses nothing.
	const bool down = index == fPressed && fPressedInside;
	const bool isDefault = index == int32(fButtonFrames.size()) - 1;

	if (isDefault) {
		// Two outlines in the panel color fill the gap between the frame and the dark ring three
		// pixels out.
		SetHighColor(kPanel);
		StrokeRect(frame.InsetByCopy(-1, -1));
		StrokeRect(frame.InsetByCopy(-2, -2));
		SetHighColor(kDarkShadow);
		StrokeRect(frame.InsetByCopy(-kRing, -kRing));
	}
	SetHighColor(down ? kHighlight : kButtonFace);
	FillRect(frame.InsetByCopy(1, 1));
	SetHighColor(kDarkShadow);
	StrokeRect(frame);
	const BRect inner = frame.InsetByCopy(1, 1);
	if (down)
		StrokeBevel(this, inner, kShadow, kHighlight);
	else
		StrokeBevel(this, inner, kLight, kShadow);

	font_height height;
	GetFontHeight(&height);
	const char* label = fLabels[size_t(index)].String();
	const float x = frame.left + std::floor((frame.Width() + 1 - StringWidth(label)) / 2);
	const float baseline =
		frame.top + std::floor((frame.Height() + 1 + height.ascent - height.descent) / 2);
	SetHighColor(kText);
	DrawString(label, BPoint(x, baseline));
}

int32 AlertView::_ButtonAt(BPoint where) const
{
	for (size_t i = 0; i < fButtonFrames.size(); i++) {
		if (fButtonFrames[i].Contains(where))
			return int32(i);
	}
	return -1;
}

// Redraws at once the buttons whose look changes. The early return matters because MouseMoved()
// calls this for every move during a press.
void AlertView::_SetPressed(int32 index, bool inside)
{
	if (index == fPressed && inside == fPressedInside)
		return;
	// The fields are updated before drawing because _DrawButton() reads them to decide whether a
	// button is down.
	const int32 previous = fPressed;
	fPressed = index;
	fPressedInside = inside;
	if (previous >= 0 && previous != index)
		_DrawButton(previous);
	if (index >= 0)
		_DrawButton(index);
}

void AlertView::MouseDown(BPoint where)
{
	const int32 index = _ButtonAt(where);
	if (index >= 0)
		_SetPressed(index, true);
}

void AlertView::MouseMoved(BPoint where, uint32, const BMessage*)
{
	// The press stays with the button it began on; sliding onto another one does not press that
	// one.
	if (fPressed >= 0)
		_SetPressed(fPressed, fButtonFrames[size_t(fPressed)].Contains(where));
}

void AlertView::MouseUp(BPoint where)
{
	const int32 index = fPressed;
	if (index < 0)
		return;
	// Tested before the press is cleared, and a release outside the button cancels it.
	const bool inside = fButtonFrames[size_t(index)].Contains(where);
	_SetPressed(-1, false);
	if (inside)
		_Choose(index);
}

void AlertView::KeyDown(const char* bytes, int32 numBytes)
{
	if (numBytes != 1) {
		BView::KeyDown(bytes, numBytes);
		return;
	}
	// Enter takes the default (last) button, Escape the first.
	if (bytes[0] == B_ENTER)
		_Choose(int32(fLabels.size()) - 1);
	else if (bytes[0] == B_ESCAPE)
		_Choose(fLabels.empty() ? -1 : 0);
	else
		BView::KeyDown(bytes, numBytes);
}

// Posts the choice instead of acting on it, since the window answers by quitting, which deletes
// this view while its hook might still be running. fChosen lets just the first choice through, so
// a second key press posts nothing. An index of -1 means there was no button to choose.
void AlertView::_Choose(int32 index)
{
	if (fChosen || Window() == NULL)
		return;
	fChosen = true;
	BMessage chosen(kMsgAlertChosen);
	chosen.AddInt32("which", index);
	Window()->PostMessage(&chosen);
}

} // namespace kit
