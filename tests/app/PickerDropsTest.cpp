/*
 * Drops colors on a running picker window and checks what each one changes. Dropped builds the
 * message a drop delivers, and its point decides the target: the preview or a slider takes the
 * current color, a well stores the color, and anything else recolors the background. Most tests
 * post that message directly and compare snapshots of the window's state; the last two also go
 * through the host's mouse and the pixels on screen. Colors carry over from one drop to the next
 * within a test, and recorded messages have to be forgotten before the drop whose reports are
 * counted.
 */
#include "PickerFixture.h"

#include "BackgroundView.h"
#include "ColorControl.h"
#include "ColorView.h"
#include "ColorWell.h"
#include "Notation.h"

#include <TextControl.h>

#include "host/headless/HeadlessHost.h"

#include <array>

namespace {

class PickerDrops : public PickerFixture
{
protected:
	// The window must be running and idle before a test posts to it or takes a snapshot.
	void SetUp() override
	{
		PickerFixture::SetUp();
		Start();
		Sync();
	}

	// A color dropped at a point of the window, as the platform delivers it.
	BMessage Dropped(rgb_color color, BPoint windowPoint, ssize_t size = 4)
	{
		// A size below 4 cuts the color field short, which the incomplete drops rely on; above 4
		// it would read past this array.
		const uint8 bytes[4] = {color.red, color.green, color.blue, color.alpha};
		BMessage message(B_PASTE);
		message.AddData("RGBColor", B_RGB_COLOR_TYPE, bytes, size, true, 1);
		// The text is black whatever the color, so a picker that read the text instead of the raw
		// bytes would fail.
		message.AddData("text/plain", B_MIME_TYPE, "#000000", 7, true, 1);
		// Drop points travel in screen coordinates, while the tests name points in the window.
		message.AddPoint("_drop_point_", win->ConvertToScreen(windowPoint));
		return message;
	}

	// Everything a drop may change, copied so that it can be compared without holding the window's
	// lock.
	struct State
	{
		rgb_color color;
		rgb_color back;
		rgb_color wells[kWellCount];
		int32 values[3];
	};

	// Takes all of it under a single lock, so the parts belong to the same moment.
	State Snapshot()
	{
		State state;
		Locked([&] {
			state.color = win->color;
			state.back = win->background->ViewColor();
			for (int32 i = 0; i < kWellCount; i++)
				state.wells[i] = win->well[i]->GetColor();
			for (int32 i = 0; i < 3; i++)
				state.values[i] = win->slider[i]->Value();
		});
		return state;
	}

	void ExpectUnchanged(const State& before, const char* what)
	{
		State after = Snapshot();
		EXPECT_EQ(after.color, before.color) << what;
		EXPECT_EQ(after.back, before.back) << what;
		for (int32 i = 0; i < kWellCount; i++)
			EXPECT_EQ(after.wells[i], before.wells[i]) << what << ", well " << i;
		for (int32 i = 0; i < 3; i++)
			EXPECT_EQ(after.values[i], before.values[i]) << what << ", slider " << i;
	}
};

TEST_F(PickerDrops, WhereTheColorLandsDecidesWhatItChanges)
{
	enum Target { kCurrent, kWell, kBackground };
	struct Case
	{
		const char* name;
		BPoint point;
		Target target;
		int32 well;
	};
	// Edges count as inside: the preview ends at (390, 80), which hits it, while x = 395 misses.
	// Wells are hit by their rectangle, so a corner outside the round disc still counts.
	const Case cases[] = {
		{"preview", BPoint(355, 45), kCurrent, 0},
		{"preview's corner", BPoint(390, 80), kCurrent, 0},
		{"slider 0", BPoint(100, 20), kCurrent, 0},
		{"slider 1", BPoint(50, 35), kCurrent, 0},
		{"slider 2's lower edge", BPoint(309, 80), kCurrent, 0},
		{"well 0", BPoint(20, 110), kWell, 0},
		{"well 12", BPoint(390, 120), kWell, 12},
		{"well 1's corner", BPoint(40, 100), kWell, 1},
		{"between wells 0 and 1", BPoint(35, 110), kBackground, 0},
		{"empty background", BPoint(200, 90), kBackground, 0},
		{"right of the preview", BPoint(395, 45), kBackground, 0},
	};
	uint8 blue = 30;
	for (const Case& c : cases) {
		// A new color each time, so every drop is a change.
		const rgb_color drop = {10, 20, ++blue, 77};
		State before = Snapshot();
		// Drops the reports of earlier cases, so the count below is for this drop alone.
		win->ForgetReceived();
		Post(Dropped(drop, c.point));
		State after = Snapshot();

		// A drop on a well or the background must leave the current color as the last case set it.
		rgb_color expectedColor = c.target == kCurrent ? drop : before.color;
		EXPECT_EQ(after.color, expectedColor) << c.name;
		EXPECT_EQ(after.back, c.target == kBackground ? drop : before.back) << c.name;
		for (int32 i = 0; i < kWellCount; i++) {
			bool filled = c.target == kWell && i == c.well;
			EXPECT_EQ(after.wells[i], filled ? drop : before.wells[i]) << c.name << ", well " << i;
		}
		// A new current color is reported once by each of the three sliders.
		EXPECT_EQ(win->Received(MSG_COLOR).size(), c.target == kCurrent ? 3u : 0u) << c.name;
		Locked([&] {
			EXPECT_EQ(win->preview->ViewColor(), expectedColor) << c.name;
			// Red and green are the same in every drop, so only the blue slider and field can show
			// whether the controls followed.
			EXPECT_EQ(win->slider[2]->Value(), expectedColor.blue) << c.name;
			EXPECT_STREQ(win->entry[2]->Text(),
						 FormatChannel(expectedColor.blue, MODE_INTEGER).String())
				<< c.name;
		});
	}
}

TEST_F(PickerDrops, CurrentColorDropMasksAndInvokesEverySlider)
{
	Post(Dropped(rgb_color{10, 20, 30, 255}, BPoint(355, 45)));
	win->ForgetReceived();
	// Only blue differs from the drop before, yet all three sliders are expected to report, in
	// order.
	Post(Dropped(rgb_color{10, 20, 31, 255}, BPoint(100, 75)));

	std::vector<BMessage> reports = win->Received(MSG_COLOR);
	ASSERT_EQ(reports.size(), 3u);
	for (int32 i = 0; i < 3; i++) {
		void* source = NULL;
		EXPECT_EQ(reports[size_t(i)].FindPointer("source", &source), B_OK);
		// The message holds a plain void*, and converting between class pointers may shift the
		// address, so the comparison is made as BControl*.
		EXPECT_EQ(source, static_cast<BControl*>(win->slider[i]));
	}
	Locked([&] {
		EXPECT_EQ(win->color, (rgb_color{10, 20, 31, 255}));
		// Each slider's mask is the whole current color, since its gradient depends on the other
		// two channels.
		for (int32 i = 0; i < 3; i++)
			EXPECT_EQ(win->slider[i]->mask, win->color);
		EXPECT_STREQ(win->entry[0]->Text(), "10");
		EXPECT_STREQ(win->entry[1]->Text(), "20");
		EXPECT_STREQ(win->entry[2]->Text(), "31");
	});
}

TEST_F(PickerDrops, SameColorOnThePreviewChangesNothingEvenTheAlpha)
{
	Post(Dropped(rgb_color{10, 20, 30, 255}, BPoint(355, 45)));
	win->ForgetReceived();
	State before = Snapshot();
	// The same red, green and blue with another alpha counts as the same color: nothing is
	// reported and the stored alpha stays 255.
	Post(Dropped(rgb_color{10, 20, 30, 0}, BPoint(355, 45)));
	ExpectUnchanged(before, "alpha-only drop");
	EXPECT_TRUE(win->Received(MSG_COLOR).empty());
}

TEST_F(PickerDrops, IncompleteDropsAreIgnored)
{
	const rgb_color red = {255, 0, 0, 255};
	BMessage textOnly(B_PASTE);
	textOnly.AddData("text/plain", B_MIME_TYPE, "#ff0000", 7, true, 1);
	textOnly.AddPoint("_drop_point_", win->ConvertToScreen(BPoint(355, 45)));
	BMessage notDropped = Dropped(red, BPoint(355, 45));
	// Without a drop point the message is no drop, though its color is complete.
	notDropped.RemoveName("_drop_point_");
	BMessage wrongType(B_PASTE);
	// Name, size and bytes are right; only the type code differs.
	wrongType.AddData("RGBColor", B_RAW_TYPE, "\xff\0\0\xff", 4, true, 1);
	wrongType.AddPoint("_drop_point_", win->ConvertToScreen(BPoint(355, 45)));

	struct Case
	{
		const char* name;
		BMessage message;
	};
	const Case cases[] = {
		{"text only", textOnly},
		{"no drop point", notDropped},
		{"not a color type", wrongType},
		{"three bytes of color", Dropped(red, BPoint(355, 45), 3)},
		{"three bytes on the background", Dropped(red, BPoint(200, 90), 3)},
	};
	// One snapshot serves all the cases, as none of them may change anything.
	State before = Snapshot();
	for (const Case& c : cases) {
		Post(c.message);
		ExpectUnchanged(before, c.name);
	}
	EXPECT_TRUE(win->Received(MSG_COLOR).empty());
}

// The whole way through the host: the preview dragged onto well 3, then that
// well dragged onto a slider, which makes its color the current one.
TEST_F(PickerDrops, DraggingThePreviewOntoAWellAndTheWellBack)
{
	namespace headless = host::headless;
	const rgb_color picked = {18, 52, 171, 40};
	Post(Dropped(picked, BPoint(355, 45)));
	headless::Inject(headless::MouseDown(win->ConvertToScreen(BPoint(355, 45))));
	// The press has to be handled first, so that a drag exists when the drop comes.
	Sync();
	ASSERT_TRUE(headless::Drop(win->ConvertToScreen(BPoint(110, 110))));
	Sync();
	Locked([&] {
		// Wells start at x = 10 and come every 30 pixels, so well 3 begins at 100 and (110, 110)
		// is its middle. The alpha of 40 must arrive too.
		EXPECT_EQ(win->well[3]->GetColor(), picked);
		EXPECT_EQ(win->well[2]->GetColor(), (rgb_color{0, 0, 0, 255}));
	});

	const rgb_color stored = {200, 100, 50, 255};
	// The well still holds the current color, and dropping that back would change nothing, so it
	// gets another one first.
	Locked([&] { win->well[3]->SetColor(stored); });
	headless::Inject(headless::MouseDown(win->ConvertToScreen(BPoint(110, 110))));
	Sync();
	// The point is on the green slider, but the drop sets all three channels.
	ASSERT_TRUE(headless::Drop(win->ConvertToScreen(BPoint(150, 45))));
	Sync();
	Locked([&] {
		EXPECT_EQ(win->color, stored);
		EXPECT_STREQ(win->entry[0]->Text(), "200");
		EXPECT_STREQ(win->entry[1]->Text(), "100");
		EXPECT_STREQ(win->entry[2]->Text(), "50");
	});
}

// What the screen shows after drops: the current color in the preview and
// in the gradients that depend on it; the background's color in the bevels.
TEST_F(PickerDrops, DropsShowAtOnceOnTheScreen)
{
	namespace headless = host::headless;
	auto pixel = [&](int32 x, int32 y) { return headless::PixelAt(win, x, y); };
	// Leaves alpha out of the comparison and lets a failure print plain numbers.
	auto rgb = [](rgb_color c) { return std::array<int32, 3>{c.red, c.green, c.blue}; };
	using Rgb = std::array<int32, 3>;

	Post(Dropped(rgb_color{255, 0, 0, 255}, BPoint(355, 45)));
	EXPECT_EQ(rgb(pixel(355, 45)), (Rgb{255, 0, 0})) << "inside the preview";
	// The gradient starts at window x = 52, so column 255 is at 307. With red at 255 and blue at
	// 0, green runs from red to yellow.
	EXPECT_EQ(rgb(pixel(52, 40)), (Rgb{255, 0, 0})) << "green slider, column 0";
	EXPECT_EQ(rgb(pixel(307, 40)), (Rgb{255, 255, 0})) << "green slider, column 255";
	EXPECT_EQ(rgb(pixel(52, 15)), (Rgb{0, 0, 0})) << "red slider, column 0";
	EXPECT_EQ(rgb(pixel(52, 65)), (Rgb{255, 0, 0})) << "blue slider, column 0";

	// From here on only the background changes: the bevels must follow it and the preview must
	// not.
	Post(Dropped(rgb_color{255, 255, 255, 255}, BPoint(200, 90)));
	EXPECT_EQ(rgb(pixel(200, 90)), (Rgb{255, 255, 255})) << "the background";
	EXPECT_EQ(rgb(pixel(320, 10)), (Rgb{219, 219, 219})) << "preview's outer shadow";
	EXPECT_EQ(rgb(pixel(321, 11)), (Rgb{175, 175, 175})) << "preview's inner shadow";
	EXPECT_EQ(rgb(pixel(50, 35)), (Rgb{219, 219, 219})) << "slider 1's outer shadow";
	EXPECT_EQ(rgb(pixel(309, 80)), (Rgb{255, 255, 255})) << "slider 2's outer light";
	EXPECT_EQ(rgb(pixel(355, 45)), (Rgb{255, 0, 0})) << "the preview keeps its color";
	EXPECT_EQ(rgb(pixel(10, 100)), (Rgb{255, 255, 255})) << "well 0's corner";
	EXPECT_EQ(rgb(pixel(10, 110)), (Rgb{219, 219, 219})) << "well 0's outer shadow";
}

} // namespace
