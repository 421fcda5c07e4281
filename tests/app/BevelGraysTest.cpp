/*
 * Checks the tones a bevel takes on different parent colors, first as single colors, then as a
 * frame drawn into an offscreen bitmap and read back pixel by pixel. Both parts take their
 * expected values from kTones. The remaining tests cover rounding and a view without a parent.
 */
#include "BevelGrays.h"

#include <Bitmap.h>
#include <View.h>
#include <gfx/PixelBuffer.h>

#include <gtest/gtest.h>

namespace {

constexpr rgb_color Rgb(uint8 r, uint8 g, uint8 b)
{
	return {r, g, b, 255};
}

struct ToneCase
{
	rgb_color parent;
	rgb_color t96, t184, t216, t255;
};

// Each channel is gray plus parent, halved and rounded down: 96 on 255 is 351 / 2 = 175, and 255
// on 0 is 127.
const ToneCase kTones[] = {
	{Rgb(255, 255, 255), Rgb(175, 175, 175), Rgb(219, 219, 219), Rgb(235, 235, 235),
	 Rgb(255, 255, 255)},
	{Rgb(0, 0, 0), Rgb(48, 48, 48), Rgb(92, 92, 92), Rgb(108, 108, 108), Rgb(127, 127, 127)},
	{Rgb(216, 216, 216), Rgb(156, 156, 156), Rgb(200, 200, 200), Rgb(216, 216, 216),
	 Rgb(235, 235, 235)},
	{Rgb(255, 0, 0), Rgb(175, 48, 48), Rgb(219, 92, 92), Rgb(235, 108, 108), Rgb(255, 127, 127)},
};

// Alpha is not compared.
bool SameRgb(rgb_color a, rgb_color b)
{
	return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

} // namespace

TEST(BevelGrays, TonesBlendHalfwayTowardTheParent)
{
	for (const ToneCase& c : kTones) {
		EXPECT_TRUE(SameRgb(Tone(g96, c.parent), c.t96));
		EXPECT_TRUE(SameRgb(Tone(g184, c.parent), c.t184));
		EXPECT_TRUE(SameRgb(Tone(g216, c.parent), c.t216));
		EXPECT_TRUE(SameRgb(Tone(g255, c.parent), c.t255));
	}
}

TEST(BevelGrays, BlendRoundsDownWithoutOverflow)
{
	// 255 + 255 needs more than eight bits: a sum kept in a uint8 would wrap to 254 and halve to
	// 127.
	EXPECT_TRUE(SameRgb(BlendColor(Rgb(255, 255, 1), Rgb(255, 254, 0)), Rgb(255, 254, 0)));
}

TEST(BevelGrays, WithoutParentTheToneIsThePlainGray)
{
	EXPECT_EQ(Tone(g184, std::nullopt), g184);
	BView orphan(BRect(0, 0, 9, 9), "", B_FOLLOW_NONE, B_WILL_DRAW);
	EXPECT_FALSE(ParentColor(&orphan).has_value());
}

// Every pixel of a small frame on each parent color: both rings complete,
// the top-right and bottom-left corners on the dark side, the inside untouched.
TEST(BevelGrays, SunkenFrameCoversBothRingsWithDarkCorners)
{
	// BRect edges are inclusive, so this is 10 by 7 pixels, with 6 by 3 left inside the two rings.
	const int32 R = 9, B = 6;
	// No tone in kTones has this color, so a frame that paints too far inward shows.
	const rgb_color inside = Rgb(1, 2, 3);
	for (const ToneCase& c : kTones) {
		BBitmap bitmap(BRect(0, 0, R, B), B_RGB32, true);
		BView* view = new BView(bitmap.Bounds(), "", B_FOLLOW_NONE, B_WILL_DRAW);
		bitmap.Lock();
		bitmap.AddChild(view);
		view->SetHighColor(inside);
		view->FillRect(view->Bounds());
		DrawSunkenFrame(view, view->Bounds(), c.parent);
		bitmap.Unlock();

		for (int32 y = 0; y <= B; y++) {
			for (int32 x = 0; x <= R; x++) {
				const bool outer = x == 0 || y == 0 || x == R || y == B;
				const bool inner = !outer && (x == 1 || y == 1 || x == R - 1 || y == B - 1);
				rgb_color expected = inside;
				// Left and top win at shared corners: (9, 0) has y == 0 and expects t184, though x
				// == R as well.
				if (outer)
					expected = x == 0 || y == 0 ? c.t184 : c.t255;
				else if (inner)
					expected = x == 1 || y == 1 ? c.t96 : c.t216;
				EXPECT_TRUE(SameRgb(bitmap.Pixels().At(x, y), expected))
					<< "at " << x << ", " << y << " on parent " << int(c.parent.red) << ", "
					<< int(c.parent.green) << ", " << int(c.parent.blue);
			}
		}
	}
}
