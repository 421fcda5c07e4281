/*
 * Checks the contrast ratio of two colors, the text written for it, and the verdict for each
 * level. The verdicts are tested on the measured ratio and not on its text, so the truncated text
 * must never suggest a pass that the verdict denies.
 */
#include "Contrast.h"

#include <gtest/gtest.h>

namespace {

struct Pair
{
	rgb_color first;
	rgb_color second;
	const char* ratio;
};

TEST(Contrast, WritesTheRatioTruncatedToTwoDecimals)
{
	const rgb_color white = {255, 255, 255, 255};
	const rgb_color black = {0, 0, 0, 255};
	// Black on white is (1 + 0.05) / (0 + 0.05) = 21, the highest ratio there is. Red on white is
	// about 3.998, which rounding would show as 4.00.
	const Pair pairs[] = {
		{{0x77, 0x77, 0x77, 255}, white, "4.47:1"}, // 4.478: truncated, not rounded up
		{{0x33, 0x66, 0x99, 255}, white, "5.99:1"},
		{black, white, "21.00:1"},
		{white, black, "21.00:1"},
		{white, white, "1.00:1"},
		{{0x76, 0x76, 0x76, 255}, white, "4.54:1"},
		{{255, 0, 0, 255}, white, "3.99:1"},
		{{0, 0, 255, 255}, black, "2.44:1"},
		{{0x33, 0x66, 0x99, 0}, white, "5.99:1"}, // alpha plays no part
	};
	for (const Pair& pair : pairs) {
		const double ratio = ContrastRatio(pair.first, pair.second);
		EXPECT_STREQ(FormatContrastRatio(ratio).String(), pair.ratio);
		// The ratio must not depend on which color is given first.
		EXPECT_DOUBLE_EQ(ratio, ContrastRatio(pair.second, pair.first));
	}
}

TEST(Contrast, PassesEachLevelFromItsMinimumOn)
{
	struct Verdicts
	{
		double ratio;
		bool passes[CONTRAST_LEVEL_COUNT]; // AA normal, AA large, non-text, AAA normal, AAA large
	};
	// Values on both sides of the minimums 3, 4.5 and 7 show that the minimum itself passes.
	const Verdicts cases[] = {
		{1, {false, false, false, false, false}}, {2.999, {false, false, false, false, false}},
		{3, {false, true, true, false, false}},	  {4.4999, {false, true, true, false, false}},
		{4.5, {true, true, true, false, true}},	  {6.99, {true, true, true, false, true}},
		{7, {true, true, true, true, true}},	  {21, {true, true, true, true, true}},
	};
	for (const Verdicts& c : cases) {
		for (int32 i = 0; i < CONTRAST_LEVEL_COUNT; i++)
			EXPECT_EQ(ContrastPasses(c.ratio, contrast_level(i)), c.passes[i])
				<< ContrastLevelName(contrast_level(i)) << " at " << c.ratio;
	}
	// The ratio written for #777777 on white is not a pass written as a fail.
	EXPECT_FALSE(ContrastPasses(ContrastRatio({0x77, 0x77, 0x77, 255}, {255, 255, 255, 255}),
								CONTRAST_AA_NORMAL));
	EXPECT_STREQ(ContrastLevelName(CONTRAST_AA_NORMAL), "AA normal text");
	EXPECT_EQ(ContrastLevelName(CONTRAST_LEVEL_COUNT), nullptr);
	// The count is one past the last level, so it fails even at 21, which passes all the real
	// levels.
	EXPECT_FALSE(ContrastPasses(21, CONTRAST_LEVEL_COUNT));
}

} // namespace
