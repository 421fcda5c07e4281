/*
 * Checks how an icon of a requested size is planned and then built from a 16-pixel or a 32-pixel
 * picture. PlanIcon chooses the source, a whole scaling factor and a clear margin, and ScaleIcon's
 * output is compared pixel by pixel with what that plan implies.
 */
#include "gfx/IconScale.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A picture whose every pixel differs, so a misplaced one shows.
std::vector<uint32> Numbered(int32 side, uint32 tag)
{
	std::vector<uint32> pixels;
	for (int32 i = 0; i < side * side; i++)
		pixels.push_back(tag | uint32(i));
	return pixels;
}

TEST(IconScale, EachDesktopSizeUsesWholeMultiplesOfOnePicture)
{
	struct Case
	{
		int32 size;
		gfx::IconPlan plan;
	};
	// In each row source * factor + 2 * inset equals the size: 22 is 16 * 1 + 2 * 3, and 48 is 16
	// * 3.
	const Case cases[] = {
		{16, {16, 1, 0}}, {22, {16, 1, 3}}, {24, {16, 1, 4}},  {32, {32, 1, 0}},
		{48, {16, 3, 0}}, {64, {32, 2, 0}}, {128, {32, 4, 0}}, {256, {32, 8, 0}},
	};
	for (const Case& c : cases) {
		const gfx::IconPlan plan = gfx::PlanIcon(c.size);
		EXPECT_EQ(plan.source, c.plan.source) << c.size;
		EXPECT_EQ(plan.factor, c.plan.factor) << c.size;
		EXPECT_EQ(plan.inset, c.plan.inset) << c.size;
	}
	// A factor of 0 means no plan, as 15 is below the smaller picture.
	EXPECT_EQ(gfx::PlanIcon(15).factor, 0);
}

TEST(IconScale, EveryPixelComesFromItsSourcePixelOrTheClearMargin)
{
	// Different tags keep the pictures apart, and no pixel equals the margin's 0.
	const std::vector<uint32> mini = Numbered(16, 0xFF100000), large = Numbered(32, 0xFF200000);
	for (int32 size : {16, 22, 24, 32, 48, 64, 128, 256}) {
		const gfx::IconPlan plan = gfx::PlanIcon(size);
		const std::vector<uint32>& source = plan.source == 32 ? large : mini;
		const std::vector<uint32> icon = gfx::ScaleIcon(mini, large, size);
		ASSERT_EQ(icon.size(), size_t(size * size)) << size;
		int32 wrong = 0;
		for (int32 y = 0; y < size; y++) {
			for (int32 x = 0; x < size; x++) {
				const int32 sx = x - plan.inset, sy = y - plan.inset;
				const int32 drawn = plan.source * plan.factor;
				// At size 48, x = 5 and y = 7 give row 2, column 1, index 33. Negative offsets are
				// tested first because -1 / 3 is 0 and would hit a real pixel.
				const uint32 expected =
					sx < 0 || sy < 0 || sx >= drawn || sy >= drawn
						? 0
						: source[size_t(sy / plan.factor * plan.source + sx / plan.factor)];
				wrong += icon[size_t(y * size + x)] != expected;
			}
		}
		EXPECT_EQ(wrong, 0) << size;
	}
	EXPECT_EQ(gfx::ScaleIcon(mini, large, 16), mini);
	EXPECT_EQ(gfx::ScaleIcon(mini, large, 32), large);
}

TEST(IconScale, AMissingOrMisshapenPictureGivesNoIcon)
{
	const std::vector<uint32> mini = Numbered(16, 0xFF000000), large = Numbered(32, 0xFF000000);
	EXPECT_TRUE(gfx::ScaleIcon({}, large, 48).empty());
	EXPECT_TRUE(gfx::ScaleIcon(mini, std::vector<uint32>(1000), 64).empty());
	EXPECT_TRUE(gfx::ScaleIcon(mini, large, 8).empty());
	// Size 64 draws on the large picture only, so the absent small one does not matter.
	EXPECT_EQ(gfx::ScaleIcon({}, large, 64).size(), size_t(64 * 64));
}

} // namespace
