#include "ColorControl.h"

#include "BevelGrays.h"

#include "WidgetFixture.h"

namespace {

struct Probe
{
	int32 x, y;
	rgb_color color;
};

class ColorControlDraw : public WidgetFixture
{
protected:
	// A slider at (10, 10) on the gray background, drawn once with `state` applied.
	void DrawSlider(std::function<void(ColorControl*)> state, bool onBackground = true)
	{
		InWindow([&] {
			if (slider != nullptr) {
				slider->RemoveSelf();
				delete slider;
			}
			slider = new ColorControl(BRect(10, 10, 310, 30), new BMessage(kMsgReport));
			if (onBackground)
				background->AddChild(slider);
			else
				win->AddChild(slider);
			state(slider);
			// Any update rectangle repaints the whole slider.
			slider->Draw(BRect(0, 0, 0, 0));
		});
	}

	void ExpectPixels(std::initializer_list<Probe> probes)
	{
		for (const Probe& p : probes)
			EXPECT_EQ(Pixel(slider, p.x, p.y), SameRgbAs{p.color}) << "at " << p.x << ", " << p.y;
	}

	ColorControl* slider = nullptr;
};

} // namespace

TEST_F(ColorControlDraw, FocusedSliderAtHundredOverAColoredMask)
{
	DrawSlider([](ColorControl* s) {
		s->SetColor(0);
		s->SetMask({200, 0, 128, 255});
		s->SetValue(100);
		s->MakeFocus(true);
	});
	ExpectPixels({
		// Gradient columns, red running with the column over the mask.
		{2, 2, Rgb(0, 0, 128)},
		{2, 18, Rgb(0, 0, 128)},
		{201, 5, Rgb(199, 0, 128)},
		{257, 18, Rgb(255, 0, 128)},
		// The notch: each column ends one pixel lower per step from the value.
		{102, 9, Rgb(100, 0, 128)},
		{97, 14, Rgb(95, 0, 128)},
		{110, 17, Rgb(108, 0, 128)},
		{111, 18, Rgb(109, 0, 128)},
		// The marker's edges toward the contrast color {73, 127, 1}.
		{102, 10, Rgb(128, 155, 92)},
		{103, 11, Rgb(164, 191, 128)},
		{110, 18, Rgb(164, 191, 128)},
		{101, 11, Rgb(128, 155, 92)},
		{94, 18, Rgb(128, 155, 92)},
		{102, 11, Rgb(84, 111, 48)},
		{103, 12, Rgb(144, 171, 108)},
		{109, 18, Rgb(144, 171, 108)},
		{95, 18, Rgb(84, 111, 48)},
		// The fill, in the contrast color itself.
		{102, 12, Rgb(73, 127, 1)},
		{102, 18, Rgb(73, 127, 1)},
		{96, 18, Rgb(73, 127, 1)},
		{108, 18, Rgb(73, 127, 1)},
		// The frame, toned toward the 216 gray background.
		{0, 0, Rgb(200, 200, 200)},
		{1, 1, Rgb(156, 156, 156)},
		{259, 20, Rgb(235, 235, 235)},
		{258, 19, Rgb(216, 216, 216)},
	});
}

TEST_F(ColorControlDraw, MarkerAtEitherEndGoesUnderTheFrame)
{
	DrawSlider([](ColorControl* s) { s->SetValue(0); });
	ExpectPixels({
		{2, 9, Rgb(0, 0, 0)},
		{2, 10, g184},
		{10, 17, Rgb(8, 0, 0)},
		{10, 18, g255},
		{11, 18, Rgb(9, 0, 0)},
		{1, 11, Rgb(156, 156, 156)},
		{0, 12, Rgb(200, 200, 200)},
	});

	DrawSlider([](ColorControl* s) { s->SetValue(255); });
	ExpectPixels({
		{257, 9, Rgb(255, 0, 0)},
		{257, 10, g184},
		{249, 17, Rgb(247, 0, 0)},
		{248, 18, Rgb(246, 0, 0)},
		{258, 11, Rgb(216, 216, 216)},
		{259, 12, Rgb(235, 235, 235)},
	});
}

// Without focus the marker keeps its plain grays whatever the mask and the
// background; the green channel runs over the mask's other two.
TEST_F(ColorControlDraw, UnfocusedMarkerIsPlainGray)
{
	InWindow([&] { background->SetViewColor(255, 0, 0); });
	DrawSlider([](ColorControl* s) {
		s->SetColor(1);
		s->SetMask({10, 20, 30, 255});
		s->SetValue(100);
	});
	ExpectPixels({
		{2, 5, Rgb(10, 0, 30)},
		{202, 5, Rgb(10, 200, 30)},
		{103, 11, g255},
		{101, 11, g184},
		{103, 12, g216},
		{101, 12, g96},
		{102, 15, g216},
		{0, 0, Rgb(219, 92, 92)},
	});
}

TEST_F(ColorControlDraw, FocusedMarkerContrastsWithTheMask)
{
	DrawSlider([](ColorControl* s) {
		s->SetColor(1);
		s->SetMask({10, 20, 30, 255});
		s->SetValue(50);
		s->MakeFocus(true);
	});
	ExpectPixels({{52, 15, Rgb(137, 147, 157)}});

	DrawSlider([](ColorControl* s) {
		s->SetValue(50);
		s->MakeFocus(true);
	});
	ExpectPixels({{52, 15, Rgb(127, 127, 127)}, {53, 11, Rgb(191, 191, 191)}});
}

TEST_F(ColorControlDraw, WithoutParentTheFrameIsPlainGray)
{
	DrawSlider([](ColorControl*) {}, false);
	ExpectPixels({{0, 0, g184}, {1, 1, g96}, {259, 20, g255}, {258, 19, g216}});
}
