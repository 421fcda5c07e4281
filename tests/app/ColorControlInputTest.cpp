#include "ColorControl.h"

#include "WidgetFixture.h"
#include "kernel/ThreadRegistry.h"

#include <InterfaceDefs.h>

#include <algorithm>
#include <string>

using namespace host::headless;

namespace {

class ColorControlInput : public WidgetFixture
{
protected:
	void SetUp() override
	{
		WidgetFixture::SetUp();
		InWindow([&] {
			slider = new ColorControl(BRect(10, 10, 310, 30), new BMessage(kMsgReport));
			background->AddChild(slider);
		});
	}

	int32 Value()
	{
		win->Lock();
		const int32 value = slider->Value();
		win->Unlock();
		return value;
	}

	// Where a press at the slider's x lands on the screen, halfway down.
	BPoint At(float x) { return OnScreen(slider, x, 10); }

	ColorControl* slider = nullptr;
};

} // namespace

TEST(ColorControlSetup, NewSliderIsRedAtZeroAndAlwaysTheSameSize)
{
	ColorControl slider(BRect(50, 60, 310, 70), new BMessage(kMsgReport));
	EXPECT_EQ(slider.Value(), 0);
	EXPECT_EQ(slider.mask, (rgb_color{0, 0, 0, 255}));
	EXPECT_EQ(slider.channel, 0u);
	EXPECT_EQ(slider.Bounds(), BRect(0, 0, 259, 20));
	EXPECT_EQ(slider.Frame(), BRect(50, 60, 309, 80));

	const uint32 channels[][2] = {{3, 0}, {4, 1}, {5, 2}, {2, 2}};
	for (const auto& [given, selected] : channels) {
		slider.SetColor(given);
		EXPECT_EQ(slider.channel, selected) << given;
	}
}

// The press sets the value itself; the thread's first pass, reading the same
// pointer, reports it.
TEST_F(ColorControlInput, PressPicksTheColumnUnderThePointer)
{
	const struct
	{
		float x;
		int32 value;
	} cases[] = {{-10, 0}, {0, 0},		  {1.9f, 0},  {2, 0},	  {2.9f, 0},
				 {3, 1},   {102.5f, 100}, {257, 255}, {258, 255}, {300, 255}};
	for (const auto& c : cases) {
		SetPointer(At(c.x), 0);
		int32 afterPress = -1;
		InWindow([&] {
			slider->SetValue(c.value == 0 ? 1 : 0);
			slider->MouseDown(BPoint(c.x, 10));
			afterPress = slider->Value();
		});
		EXPECT_EQ(afterPress, c.value) << "x " << c.x;
		EXPECT_EQ(Value(), c.value) << "x " << c.x;
	}
	EXPECT_EQ(kit::CountLiveThreads(), 0);
}

TEST_F(ColorControlInput, ClickReportsOnceAndTakesTheFocus)
{
	Inject(MouseDown(At(130)));
	Inject(MouseUp(At(130)));
	Sync();
	EXPECT_EQ(Value(), 128);
	EXPECT_EQ(win->Reports(), std::vector<int32>{128});
	win->Lock();
	EXPECT_TRUE(slider->IsFocus());
	win->Unlock();
	EXPECT_EQ(kit::CountLiveThreads(), 0);
}

// The pointer moves on, and is pressed again, before the tracking threads' first
// passes (the window's lock keeps them from starting until everything is sent):
// each press reports where its own button came up, as after slow clicks and
// drags, never where the pointer went next.
TEST_F(ColorControlInput, ReleaseEndsTheTrackingWhereTheButtonCameUp)
{
	const struct
	{
		const char* what;
		std::vector<std::pair<float, float>> presses; // x pressed, x released
		std::vector<int32> reports;					  // in any order
	} cases[] = {
		{"a press and at once a release", {{130, 130}}, {128}},
		{"a drag released right after its last move", {{130, 200}}, {198}},
		{"a second click before the first one's tracking ran",
		 {{130, 130}, {200, 220}},
		 {128, 218}},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.what);
		const size_t before = win->Reports().size();
		ASSERT_TRUE(win->Lock());
		for (const auto& [pressed, released] : c.presses) {
			Inject(MouseDown(At(pressed)));
			if (released != pressed)
				Inject(MouseMoved(At(released), B_PRIMARY_MOUSE_BUTTON));
			Inject(MouseUp(At(released)));
		}
		Inject(MouseMoved(At(60)));
		win->Unlock();
		Sync();
		const std::vector<int32> all = win->Reports();
		std::vector<int32> reports(all.begin() + long(before), all.end());
		std::sort(reports.begin(), reports.end());
		EXPECT_EQ(reports, c.reports);
		EXPECT_EQ(kit::CountLiveThreads(), 0);
	}
}

// Holding still sends nothing; past either end, and off the window, the value
// stays at the end with a single report.
TEST_F(ColorControlInput, DragReportsOnlyChangesAndClampsAtTheEnds)
{
	Inject(MouseDown(At(130)));
	Sync();
	Sync();
	EXPECT_EQ(win->Reports(), std::vector<int32>{128});

	for (float x : {-20.f, -150.f, -400.f}) {
		Inject(MouseMoved(At(x), B_PRIMARY_MOUSE_BUTTON));
		Sync();
	}
	EXPECT_EQ(Value(), 0);
	for (float x : {258.f, 390.f, 900.f}) {
		Inject(MouseMoved(At(x), B_PRIMARY_MOUSE_BUTTON));
		Sync();
	}
	Inject(MouseUp(At(900)));
	Sync();
	EXPECT_EQ(Value(), 255);
	EXPECT_EQ(win->Reports(), (std::vector<int32>{128, 0, 255}));
	EXPECT_EQ(kit::CountLiveThreads(), 0);
}

TEST_F(ColorControlInput, ArrowKeysStepByOneWithinRange)
{
	const struct
	{
		const char* key;
		int32 from;
		int32 to;
		bool reported;
	} cases[] = {
		{"\x1c", 0, 0, false},
		{"\x1d", 255, 255, false},
		{"\x1d", 254, 255, true},
		{"\x1c", 1, 0, true},
		// Other keys are the plain control's: Enter invokes, a letter does nothing.
		{"\n", 7, 7, true},
		{"a", 7, 7, false},
		{"\xc3\xa9", 7, 7, false},
	};
	const rgb_color scribble = Rgb(1, 2, 3);
	for (const auto& c : cases) {
		SCOPED_TRACE(std::string("key ") + std::to_string(uint8(c.key[0])) + " from " +
					 std::to_string(c.from));
		InWindow([&] {
			slider->MakeFocus(true);
			slider->SetValue(c.from);
		});
		// A stroke of our own over the gradient shows whether the key redrew it.
		InWindow([&] {
			slider->SetHighColor(scribble);
			slider->StrokeLine(BPoint(200, 3), BPoint(200, 3));
		});
		const size_t before = win->Reports().size();
		Inject(KeyDown(c.key));
		Sync();
		EXPECT_EQ(Value(), c.to);
		EXPECT_EQ(win->Reports().size(), before + (c.reported ? 1 : 0));
		if (c.to != c.from) {
			EXPECT_EQ(win->Reports().back(), c.to);
			EXPECT_NE(Pixel(slider, 200, 3), SameRgbAs{scribble});
		} else if (!c.reported) {
			EXPECT_EQ(Pixel(slider, 200, 3), SameRgbAs{scribble});
		}
	}
}

// The window goes away while the button is still held: the tracking thread
// must notice and end without touching the freed slider.
TEST_F(ColorControlInput, QuittingTheWindowDuringADragEndsTheTracking)
{
	Inject(MouseDown(At(130)));
	Sync();
	ASSERT_EQ(kit::CountLiveThreads(), 1);
	ASSERT_TRUE(win->Lock());
	win->Quit();
	host::headless::WaitForThreadsPass();
	host::headless::WaitForThreadsPass();
	EXPECT_EQ(kit::CountLiveThreads(), 0);
}
