/*
 * Checks a ColorWell's stored color and its drawing, a disc inside a two-pixel ring. The drawing
 * is probed twice: in a window on a gray parent, and alone in a bitmap, where the corners must
 * stay untouched and the ring uses fixed grays. ExpectRing serves both, taking a function that
 * reads a pixel.
 */
#include "ColorWell.h"

#include "BevelGrays.h"
#include "WidgetFixture.h"

#include <Bitmap.h>
#include <gfx/PixelBuffer.h>

namespace {

struct Probe
{
	int32 x, y;
	rgb_color color;
};

// The ring's probes sit at the four points of the compass, clear of the 45°
// ends of the arcs.
void ExpectRing(std::function<rgb_color(int32, int32)> pixel, rgb_color outerDark,
				rgb_color innerDark, rgb_color outerLight, rgb_color innerLight)
{
	// The well is 21 pixels across, so its middle is 10 and its far edge 20. Left and top are
	// dark, right and bottom light, which makes it look sunken.
	const Probe probes[] = {
		{0, 10, outerDark},	  {10, 0, outerDark},	{1, 10, innerDark},	  {10, 1, innerDark},
		{20, 10, outerLight}, {10, 20, outerLight}, {19, 10, innerLight}, {10, 19, innerLight},
	};
	for (const Probe& p : probes)
		EXPECT_EQ(pixel(p.x, p.y), SameRgbAs{p.color}) << "at " << p.x << ", " << p.y;
}

} // namespace

TEST(ColorWellSetup, SettingTheChannelsKeepsTheAlpha)
{
	ColorWell well(BRect(0, 0, 20, 20));
	well.SetColor({9, 9, 9, 7});
	// The three-channel overload leaves alpha at the 7 set before; the rgb_color one replaces it.
	well.SetColor(1, 2, 3);
	EXPECT_EQ(well.GetColor(), (rgb_color{1, 2, 3, 7}));
	well.SetColor({1, 2, 3, 200});
	EXPECT_EQ(well.GetColor(), (rgb_color{1, 2, 3, 200}));
}

using ColorWellDraw = WidgetFixture;

TEST_F(ColorWellDraw, RedWellOnGraySitsInASunkenRing)
{
	ColorWell* well = nullptr;
	InWindow([&] {
		well = new ColorWell(BRect(40, 40, 60, 60));
		well->SetViewColor(B_TRANSPARENT_COLOR);
		background->AddChild(well);
		well->SetColor({255, 0, 0, 255});
		well->Draw(BRect(0, 0, 0, 0));
	});
	for (const Probe& p : {Probe{0, 0, Rgb(216, 216, 216)}, Probe{20, 0, Rgb(216, 216, 216)},
						   Probe{0, 20, Rgb(216, 216, 216)}, Probe{20, 20, Rgb(216, 216, 216)},
						   Probe{10, 10, Rgb(255, 0, 0)}, Probe{3, 10, Rgb(255, 0, 0)}})
		EXPECT_EQ(Pixel(well, p.x, p.y), SameRgbAs{p.color}) << "at " << p.x << ", " << p.y;
	ExpectRing([&](int32 x, int32 y) { return Pixel(well, x, y); }, Rgb(200, 200, 200),
			   Rgb(156, 156, 156), Rgb(235, 235, 235), Rgb(216, 216, 216));
}

// A well with no parent paints only its disc and ring, in the plain grays.
TEST(ColorWellOrphan, LeavesTheCornersAloneAndUsesPlainGrays)
{
	const rgb_color under = Rgb(1, 2, 3);
	// The last argument lets the bitmap take child views, which draw into it.
	BBitmap bitmap(BRect(0, 0, 20, 20), B_RGB32, true);
	BView* filler = new BView(bitmap.Bounds(), "", B_FOLLOW_NONE, B_WILL_DRAW);
	ColorWell* well = new ColorWell(bitmap.Bounds());
	bitmap.Lock();
	bitmap.AddChild(filler);
	filler->SetHighColor(under);
	filler->FillRect(filler->Bounds());
	// The filler has painted the ground that the corners are compared with. Once removed it
	// belongs to the test again, which deletes it below.
	bitmap.RemoveChild(filler);
	bitmap.AddChild(well);
	well->SetColor({0, 0, 255, 255});
	well->Draw(well->Bounds());
	bitmap.Unlock();
	delete filler;

	const gfx::PixelBuffer& pixels = bitmap.Pixels();
	EXPECT_EQ(pixels.At(0, 0), SameRgbAs{under});
	EXPECT_EQ(pixels.At(20, 20), SameRgbAs{under});
	EXPECT_EQ(pixels.At(10, 10), SameRgbAs{Rgb(0, 0, 255)});
	ExpectRing([&](int32 x, int32 y) { return pixels.At(x, y); }, g184, g96, g255, g216);
}
