#include "ContrastRow.h"

#include <InterfaceDefs.h>

namespace {

constexpr rgb_color kPanel = {216, 216, 216, 255};
constexpr rgb_color kText = {0, 0, 0, 255};
constexpr rgb_color kFrame = {96, 96, 96, 255};
constexpr float kTextLeft = 46;
constexpr float kTextTop = 3;

// Functions rather than constants: a BRect constant would be built at start-up.
BRect Swatch()
{
	return BRect(4, 3, 37, 36);
}

BRect Inner()
{
	return BRect(13, 12, 28, 27);
}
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
	BString ratioText = FormatContrastRatio(ratio);
	ratioText << " on " << fAgainstName;
	if (first || ratioText != fRatioText) {
		fRatioText = ratioText;
		Invalidate(RatioArea());
	}
	bool verdictsChanged = first;
	for (int32 i = 0; i < CONTRAST_LEVEL_COUNT; i++) {
		const contrast_level level = contrast_level(i);
		BString verdict = ContrastLevelName(level);
		verdict << (ContrastPasses(ratio, level) ? ": pass" : ": fail");
		if (verdict != fVerdicts[i]) {
			fVerdicts[i] = verdict;
			verdictsChanged = true;
		}
	}
	if (verdictsChanged)
		Invalidate(VerdictArea());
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
	const float line = LineHeight();
	float baseline = kTextTop + height.ascent;
	SetHighColor(kText);
	if (updateRect.Intersects(RatioArea()))
		DrawString(fRatioText.String(), BPoint(kTextLeft, baseline));
	if (!updateRect.Intersects(VerdictArea()))
		return;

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

float ContrastRow::LineHeight() const
{
	font_height height;
	GetFontHeight(&height);
	return float(int32(height.ascent + height.descent + height.leading + 2));
}

BRect ContrastRow::RatioArea() const
{
	return BRect(kTextLeft, 0, Bounds().right, kTextTop + LineHeight() - 1);
}

BRect ContrastRow::VerdictArea() const
{
	return BRect(kTextLeft, kTextTop + LineHeight(), Bounds().right, Bounds().bottom);
}
