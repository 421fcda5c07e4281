/*
 * Paints a ColorView by calling Draw directly and probes single pixels of its frame and inside,
 * once for black and once for a second color.
 */
#include "ColorView.h"

#include "WidgetFixture.h"

namespace {

struct Probe
{
	int32 x, y;
	rgb_color color;
};

} // namespace

using ColorViewDraw = WidgetFixture;

// A new view color shows at once on a direct Draw, inside the same frame.
TEST_F(ColorViewDraw, PaintsItsViewColorInsideTheSunkenFrame)
{
	ColorView* preview = nullptr;
	InWindow([&] {
		preview = new ColorView(BRect(320, 10, 390, 80));
		background->AddChild(preview);
		preview->SetViewColor(0, 0, 0);
		preview->Draw(BRect(0, 0, 0, 0));
	});
	// Both update rectangles cover only a few pixels while the probes span the whole view, so Draw
	// has to paint everything whatever it is given.
	for (rgb_color inside : {Rgb(0, 0, 0), Rgb(18, 52, 171)}) {
		InWindow([&] {
			preview->SetViewColor(inside);
			preview->Draw(BRect(5, 5, 6, 6));
		});
		// The view is 71 pixels wide, so 0 and 70 are the outer ring, 1 and 69 the inner one.
		const Probe probes[] = {
			{0, 0, Rgb(200, 200, 200)},
			{70, 0, Rgb(200, 200, 200)},
			{0, 70, Rgb(200, 200, 200)},
			{1, 1, Rgb(156, 156, 156)},
			{69, 1, Rgb(156, 156, 156)},
			{70, 70, Rgb(235, 235, 235)},
			{1, 70, Rgb(235, 235, 235)},
			{69, 69, Rgb(216, 216, 216)},
			{2, 69, Rgb(216, 216, 216)},
			{2, 2, inside},
			{68, 68, inside},
			{35, 35, inside},
		};
		for (const Probe& p : probes)
			EXPECT_EQ(Pixel(preview, p.x, p.y), SameRgbAs{p.color})
				<< "at " << p.x << ", " << p.y << " inside " << inside;
	}
}
