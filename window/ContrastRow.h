#ifndef QUELVA_CONTRAST_ROW_H
#define QUELVA_CONTRAST_ROW_H

#include "Contrast.h"

#include <GraphicsDefs.h>
#include <String.h>
#include <View.h>

// The contrast of the current color against one other color: a swatch of
// the color on the other, the ratio, and a pass or fail for each level.
class ContrastRow : public BView
{
public:
	// `ratioFormat` is the translated line of the ratio, "%s on white".
	ContrastRow(BRect frame, const char* name, const char* ratioFormat);

	void Draw(BRect updateRect) override;
	void GetAccessibleInfo(accessible_info* info) const override;

	void SetColors(rgb_color color, rgb_color against);
	// "5.99:1 on white".
	const BString& RatioText() const { return fRatioText; }
	// "AA normal text: pass", one for each level.
	const BString& Verdict(contrast_level level) const { return fVerdicts[level]; }

	static constexpr float kHeight = 68;
	// The least width that shows every text the row can hold with `ratioFormat`.
	static float LeastWidth(const char* ratioFormat);

private:
	BRect RatioArea(float lineHeight) const;
	BRect VerdictArea(int32 index, float lineHeight) const;
	float LineHeight() const;
	static float LineHeight(const font_height& height);
	void SetLine(BString* line, float* width, const BString& text, BRect area, bool first);

	BString fRatioFormat;
	rgb_color fColor = {0, 0, 0, 255};
	rgb_color fAgainst = {0, 0, 0, 255};
	bool fSet = false;
	BString fRatioText;
	float fRatioWidth = 0;
	BString fVerdicts[CONTRAST_LEVEL_COUNT];
	float fVerdictWidths[CONTRAST_LEVEL_COUNT] = {};
	// Each level's verdict as failed and as passed.
	BString fVerdictTexts[CONTRAST_LEVEL_COUNT][2];
};

#endif
