#include "ContrastRow.h"

#include <InterfaceDefs.h>

namespace {

constexpr rgb_color kPanel = {216, 216, 216, 255};
constexpr rgb_color kText = {0, 0, 0, 255};
constexpr rgb_color kFrame = {96, 96, 96, 255};
constexpr float kTextLeft = 46;
constexpr float kVerdictGap = 14;

bool SameColor(rgb_color a, rgb_color b)
{
	return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

} // namespace

ContrastRow::ContrastRow(BRect frame, const char* against)
	: BView(frame, against, B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW), fAgainstName(against)
{
	SetViewColor(kPanel);
}

void ContrastRow::SetColors(rgb_color color, rgb_color against)
{
	if (fSet && SameColor(color, fColor) && SameColor(against, fAgainst))
		return;
	fSet = true;
	fColor = color;
	fAgainst = against;

	const double ratio = ContrastRatio(color, against);
	fRatioText = FormatContrastRatio(ratio);
	fRatioText << " on " << fAgainstName;
	for (int32 i = 0; i < CONTRAST_LEVEL_COUNT; i++) {
		const contrast_level level = contrast_level(i);
		fVerdicts[i] = ContrastLevelName(level);
		fVerdicts[i] << (ContrastPasses(ratio, level) ? ": pass" : ": fail");
	}
	Invalidate();
}

void ContrastRow::Draw(BRect)
{
	// The color as a square on a larger one of the color it is measured against.
	const BRect swatch(4, 3, 37, 36);
	SetHighColor(kFrame);
	StrokeRect(swatch);
	SetHighColor(fAgainst);
	FillRect(BRect(swatch.left + 1, swatch.top + 1, swatch.right - 1, swatch.bottom - 1));
	SetHighColor(fColor);
	FillRect(BRect(swatch.left + 9, swatch.top + 9, swatch.right - 9, swatch.bottom - 9));

	font_height height;
	GetFontHeight(&height);
	const float line = float(int32(height.ascent + height.descent + height.leading + 2));
	float baseline = 3 + height.ascent;
	SetHighColor(kText);
	DrawString(fRatioText.String(), BPoint(kTextLeft, baseline));

	// The verdicts flow on as many lines as the width needs.
	baseline += line;
	float x = kTextLeft;
	for (const BString& verdict : fVerdicts) {
		const float width = StringWidth(verdict.String());
		if (x > kTextLeft && x + width > Bounds().right) {
			x = kTextLeft;
			baseline += line;
		}
		DrawString(verdict.String(), BPoint(x, baseline));
		x += width + kVerdictGap;
	}
}
