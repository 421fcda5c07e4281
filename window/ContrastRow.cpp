#include "ContrastRow.h"

#include "TextChange.h"

#include <Catalog.h>
#include <InterfaceDefs.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr rgb_color kPanel = {216, 216, 216, 255};
constexpr rgb_color kText = {0, 0, 0, 255};
constexpr rgb_color kFrame = {96, 96, 96, 255};
constexpr float kTextLeft = 46;
constexpr float kTextTop = 3;
constexpr float kColumnGap = 8;
constexpr float kTextEnd = 4;

// Functions rather than constants: a BRect constant would be built at start-up.
BRect Swatch()
{
	return BRect(4, 3, 37, 36);
}

BRect Inner()
{
	return BRect(13, 12, 28, 27);
}

// The catalogs are built with msgfmt --check, which keeps each format's %s.
BString Filled(const char* format, const char* value)
{
	char text[256];
	snprintf(text, sizeof text, format, value);
	return BString(text);
}

BString VerdictText(contrast_level level, bool passes)
{
	// TRANSLATORS: %s is a contrast level, such as "AA normal text".
	const char* pass = B_TRANSLATE("%s: pass");
	// TRANSLATORS: %s is a contrast level, such as "AA normal text".
	const char* fail = B_TRANSLATE("%s: fail");
	const char* format = passes ? pass : fail;
	return Filled(format, B_TRANSLATE(ContrastLevelName(level)));
}

bool SameColor(rgb_color a, rgb_color b)
{
	return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

} // namespace

ContrastRow::ContrastRow(BRect frame, const char* name, const char* ratioFormat)
	: BView(frame, name, B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW), fRatioFormat(ratioFormat)
{
	SetViewColor(kPanel);
	// The language is chosen once, at start-up: the verdicts are translated
	// once, not on every color.
	for (int32 i = 0; i < CONTRAST_LEVEL_COUNT; i++) {
		fVerdictTexts[i][0] = VerdictText(contrast_level(i), false);
		fVerdictTexts[i][1] = VerdictText(contrast_level(i), true);
	}
}

// Measured with the font the rows draw in, the widest ratio being 21.00:1.
float ContrastRow::LeastWidth(const char* ratioFormat)
{
	const BView measure(BRect(0, 0, 0, 0), "", B_FOLLOW_LEFT | B_FOLLOW_TOP, 0);
	float verdict = 0;
	for (int32 i = 0; i < CONTRAST_LEVEL_COUNT; i++) {
		for (bool passes : {true, false})
			verdict = std::max(
				verdict, measure.StringWidth(VerdictText(contrast_level(i), passes).String()));
	}
	const float ratio = measure.StringWidth(Filled(ratioFormat, "21.00:1").String());
	return kTextLeft + std::max(std::ceil(ratio) + kTextEnd, 2 * (std::ceil(verdict) + kColumnGap));
}

// Only the parts that changed are drawn again: while a slider moves, the
// verdicts mostly stay and the swatch's frame never changes.
void ContrastRow::SetColors(rgb_color color, rgb_color against)
{
	const bool first = !fSet;
	if (!first && SameColor(color, fColor) && SameColor(against, fAgainst))
		return;
	if (first || !SameColor(against, fAgainst))
		Invalidate(Swatch());
	else
		Invalidate(Inner());
	fSet = true;
	fColor = color;
	fAgainst = against;

	const double ratio = ContrastRatio(color, against);
	const BString ratioText = Filled(fRatioFormat.String(), FormatContrastRatio(ratio).String());
	const float lineHeight = LineHeight();
	SetLine(&fRatioText, &fRatioWidth, ratioText, RatioArea(lineHeight), first);
	for (int32 i = 0; i < CONTRAST_LEVEL_COUNT; i++) {
		const BString& verdict = fVerdictTexts[i][ContrastPasses(ratio, contrast_level(i))];
		SetLine(&fVerdicts[i], &fVerdictWidths[i], verdict, VerdictArea(i, lineHeight), first);
	}
}

// A line drawn at its area's left edge asks for the part that changed only.
void ContrastRow::SetLine(BString* line, float* width, const BString& text, BRect area, bool first)
{
	if (first) {
		*line = text;
		*width = StringWidth(text.String());
		Invalidate(area);
		return;
	}
	if (text == *line)
		return;
	const TextSpan span = ChangedSpan(this, *line, *width, text, width);
	*line = text;
	Invalidate(BRect(std::max(area.left, area.left + span.left), area.top,
					 std::min(area.right, area.left + span.right), area.bottom));
}

void ContrastRow::Draw(BRect updateRect)
{
	const BRect swatch = Swatch();
	if (updateRect.Intersects(swatch)) {
		// The color as a square on a larger one of the color it is measured against.
		SetHighColor(kFrame);
		StrokeRect(swatch);
		SetHighColor(fAgainst);
		FillRect(BRect(swatch.left + 1, swatch.top + 1, swatch.right - 1, swatch.bottom - 1));
		SetHighColor(fColor);
		FillRect(Inner());
	}

	font_height height;
	GetFontHeight(&height);
	const float lineHeight = LineHeight(height);
	SetHighColor(kText);
	if (updateRect.Intersects(RatioArea(lineHeight)))
		DrawString(fRatioText.String(), BPoint(kTextLeft, kTextTop + height.ascent));
	for (int32 i = 0; i < CONTRAST_LEVEL_COUNT; i++) {
		const BRect area = VerdictArea(i, lineHeight);
		if (updateRect.Intersects(area))
			DrawString(fVerdicts[i].String(), BPoint(area.left, area.top + height.ascent));
	}
}

float ContrastRow::LineHeight() const
{
	font_height height;
	GetFontHeight(&height);
	return LineHeight(height);
}

float ContrastRow::LineHeight(const font_height& height)
{
	return float(int32(height.ascent + height.descent + height.leading + 2));
}

BRect ContrastRow::RatioArea(float lineHeight) const
{
	return BRect(kTextLeft, 0, Bounds().right, kTextTop + lineHeight - 1);
}

// Normal and large text side by side, AA above AAA, non-text below them.
BRect ContrastRow::VerdictArea(int32 index, float lineHeight) const
{
	static const struct
	{
		int32 column;
		int32 line;
	} kPlaces[CONTRAST_LEVEL_COUNT] = {{0, 0}, {1, 0}, {0, 2}, {0, 1}, {1, 1}};
	const float column = float(int32((Bounds().right + 1 - kTextLeft) / 2));
	const float left = kTextLeft + kPlaces[index].column * column;
	const float top = kTextTop + lineHeight * (1 + kPlaces[index].line);
	return BRect(left, top, left + column - 1, top + lineHeight - 1);
}
