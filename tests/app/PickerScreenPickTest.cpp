#include "PickerFixture.h"

#include "ColorControl.h"
#include "ColorView.h"

#include <Alert.h>
#include <Application.h>
#include <MenuItem.h>
#include <PopUpMenu.h>
#include <TextControl.h>

#include "host/headless/HeadlessHost.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace headless = host::headless;

// Leaves alpha out of the comparison, so a test that cares about it has to check it separately.
bool SameRgb(rgb_color a, rgb_color b)
{
	return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

class PickerScreenPick : public PickerFixture
{
protected:
	void SetUp() override
	{
		PickerFixture::SetUp();
		// Set before the window starts, and anew for each test, because one test below turns it
		// off and the host would keep that.
		headless::SetPickAvailable(true);
		Start();
		Sync();
	}

	void TearDown() override
	{
		// Ends any pick that a failed assertion left running, before the base fixture takes the
		// program down.
		headless::PickEnd(false);
		PickerFixture::TearDown();
	}

	// What the preview shows on the screen, at its middle.
	rgb_color PreviewPixel() { return headless::PixelAt(win, 355, 45); }

	// The caller supplies the field texts because they depend on the notation, while the sliders
	// hold the plain channel values. The pixel is read after the lock is released and shows what
	// was really drawn, not just what the window has stored.
	void ExpectCurrent(rgb_color want, const char* const fields[3], const char* what)
	{
		Locked([&] {
			EXPECT_TRUE(SameRgb(win->color, want)) << what << ": " << win->color;
			const int32 channels[3] = {want.red, want.green, want.blue};
			for (int32 i = 0; i < 3; i++) {
				EXPECT_EQ(win->slider[i]->Value(), channels[i]) << what << ", slider " << i;
				EXPECT_STREQ(win->entry[i]->Text(), fields[i]) << what << ", field " << i;
			}
		});
		EXPECT_TRUE(SameRgb(PreviewPixel(), want))
			<< what << ": the preview shows " << PreviewPixel();
	}

	void ShowMenu()
	{
		BMessage open(MSG_MENU);
		open.AddPoint("point", BPoint(300, 290));
		Post(open);
		// A failed ASSERT returns from this helper only; the calling test goes on.
		ASSERT_TRUE(win->menu->IsOpen());
	}

	void CloseMenu()
	{
		Locked([&] { win->menu->Close(); });
		Sync();
	}

	// The texts of the open alerts.
	static std::vector<std::string> AlertTexts()
	{
		std::vector<std::string> texts;
		if (!be_app->Lock())
			return texts;
		for (int32 i = 0; i < be_app->CountWindows(); i++) {
			if (BAlert* alert = dynamic_cast<BAlert*>(be_app->WindowAt(i)))
				texts.push_back(alert->Text());
		}
		be_app->Unlock();
		return texts;
	}
};

// Both ways in: the preview follows the pointer without touching the current
// color, and a click makes the color current as a drop on the preview does.
TEST_F(PickerScreenPick, MenuItemAndCtrlPStartAPickWhoseClickSetsTheCurrentColor)
{
	struct Case
	{
		const char* name;
		std::function<void()> start;
		rgb_color taken;
		const char* fields[3];
	};
	const Case cases[] = {
		{"the menu item",
		 [&] { Locked([&] { win->pickItem->Invoke(); }); },
		 {10, 200, 31, 255},
		 {"10", "200", "31"}},
		{"Ctrl+P",
		 [&] { headless::Inject(headless::KeyDown("p", B_COMMAND_KEY)); },
		 {255, 0, 128, 255},
		 {"255", "0", "128"}},
	};
	for (const Case& c : cases) {
		// In the second round this is the first case's color, 10, 200, 31, so the preview is also
		// checked against a current color other than black.
		const rgb_color before = win->color;
		c.start();
		Sync();
		ASSERT_TRUE(headless::PickRunning()) << c.name;

		const rgb_color look = {1, 2, 3, 255};
		headless::PickLook(look);
		Sync();
		EXPECT_TRUE(SameRgb(PreviewPixel(), look)) << c.name << ": " << PreviewPixel();
		Locked([&] { EXPECT_TRUE(SameRgb(win->color, before)) << c.name; });

		// Cleared so that the count below covers the click alone. Each case changes three
		// channels, from 0, 0, 0 to 10, 200, 31 and then to 255, 0, 128, which gives one MSG_COLOR
		// per channel.
		win->ForgetReceived();
		headless::PickEnd(true, c.taken);
		Sync();
		EXPECT_EQ(win->Received(MSG_COLOR).size(), 3u) << c.name;
		ExpectCurrent(c.taken, c.fields, c.name);
		Locked([&] { EXPECT_EQ(win->color.alpha, 255) << c.name; });
	}
}

// Whatever ends a pick without a color leaves everything as it was, the
// preview included; taking the current color again sends nothing.
TEST_F(PickerScreenPick, PicksThatTakeNothingNewChangeNothing)
{
	struct Case
	{
		const char* name;
		std::function<void()> end;
	};
	const rgb_color current = {0, 0, 0, 255};
	const Case cases[] = {
		{"Escape on the screen", [] { headless::PickEnd(false); }},
		{"Escape in the window", [] { headless::Inject(headless::KeyDown("\x1b")); }},
		{"the current color taken", [&] { headless::PickEnd(true, current); }},
	};
	const char* fields[3] = {"0", "0", "0"};
	for (const Case& c : cases) {
		headless::Inject(headless::KeyDown("p", B_COMMAND_KEY));
		Sync();
		ASSERT_TRUE(headless::PickRunning()) << c.name;
		// A color unlike the current black, so the pixel check in ExpectCurrent shows that the
		// preview really went back.
		headless::PickLook(rgb_color{90, 80, 70, 255});
		Sync();
		win->ForgetReceived();
		c.end();
		Sync();
		EXPECT_FALSE(headless::PickRunning()) << c.name;
		EXPECT_TRUE(win->Received(MSG_COLOR).empty()) << c.name;
		ExpectCurrent(current, fields, c.name);
	}
}

TEST_F(PickerScreenPick, OnePickAtATimeAndNoneWhereNothingCanPick)
{
	headless::Inject(headless::KeyDown("p", B_COMMAND_KEY));
	Sync();
	ASSERT_TRUE(headless::PickRunning());
	ShowMenu();
	EXPECT_TRUE(win->pickItem->IsEnabled());
	CloseMenu();
	// A second start while the first runs is refused; the first goes on.
	Locked([&] { win->pickItem->Invoke(); });
	Sync();
	// The color can arrive only if the first pick is still running after the refused start.
	headless::PickEnd(true, rgb_color{7, 8, 9, 255});
	Sync();
	Locked([&] { EXPECT_TRUE(SameRgb(win->color, rgb_color{7, 8, 9, 255})); });

	headless::SetPickAvailable(false);
	// The item's state is read with the menu freshly opened, after availability has changed.
	ShowMenu();
	EXPECT_FALSE(win->pickItem->IsEnabled());
	CloseMenu();
	headless::Inject(headless::KeyDown("p", B_COMMAND_KEY));
	Sync();
	EXPECT_FALSE(headless::PickRunning());
	// A stray answer from the desktop reaches no one.
	headless::PickEnd(true, rgb_color{100, 100, 100, 255});
	Sync();
	Locked([&] { EXPECT_TRUE(SameRgb(win->color, rgb_color{7, 8, 9, 255})); });
}

// A pick that cannot go on says why in an alert and changes nothing else;
// Ctrl+P where nothing can pick says so too.
TEST_F(PickerScreenPick, APickThatCannotGoOnSaysWhyInAnAlert)
{
	const char* fields[3] = {"0", "0", "0"};
	const rgb_color current = {0, 0, 0, 255};
	headless::Inject(headless::KeyDown("p", B_COMMAND_KEY));
	Sync();
	ASSERT_TRUE(headless::PickRunning());
	headless::PickLook(rgb_color{90, 80, 70, 255});
	Sync();
	headless::PickFail("Another program holds the pointer and does not let it go.");
	Sync();
	ExpectCurrent(current, fields, "after the failure");
	EXPECT_EQ(AlertTexts(), std::vector<std::string>{"No color can be picked from the screen.\n\n"
													 "Another program holds the pointer and "
													 "does not let it go."});

	// The alert has the keyboard now: the shortcut's message goes straight in.
	headless::SetPickAvailable(false);
	Post(BMessage(MSG_PICK));
	EXPECT_FALSE(headless::PickRunning());
	const std::vector<std::string> texts = AlertTexts();
	ASSERT_EQ(texts.size(), 2u);
	EXPECT_NE(std::find(texts.begin(), texts.end(),
						"No color can be picked from the screen.\n\n"
						"This desktop offers no way to read the screen."),
			  texts.end());
}

// Ctrl+Q during a pick ends the pick, so no grab outlives the window, and
// quits as it would without it, saving the settings.
TEST_F(PickerScreenPick, CtrlQDuringAPickEndsItAndQuits)
{
	headless::Inject(headless::KeyDown("p", B_COMMAND_KEY));
	Sync();
	ASSERT_TRUE(headless::PickRunning());
	headless::Inject(headless::KeyDown("q", B_COMMAND_KEY));
	WaitForExit();
	EXPECT_FALSE(headless::PickRunning());
	EXPECT_TRUE(std::filesystem::exists(SettingsPath()));
}

} // namespace
