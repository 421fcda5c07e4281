/*
 * Checks the picker from its construction to its end: the views, menu and messages the constructor
 * sets up, the state after the first messages are handled, and the ways to quit. The first test
 * builds a window under a plain BApplication and never shows it, so it sees values that the loop
 * later replaces. Another runs the real application object on its own thread. The rest use the
 * fixture's Start, Sync and WaitForExit, and those that quit expect either a saved settings file
 * or no tracking thread left.
 */
#include "PickerFixture.h"

#include "App.h"
#include "BackgroundView.h"
#include "ColorControl.h"
#include "ColorView.h"
#include "ColorWell.h"
#include "Notation.h"

#include <Alert.h>
#include <MenuItem.h>
#include <PopUpMenu.h>
#include <TextControl.h>

#include "host/headless/HeadlessHost.h"
#include "kernel/ThreadRegistry.h"

#include <functional>

namespace {

using PickerStartup = PickerFixture;

const rgb_color kBlack = {0, 0, 0, 255};

// Compares the window with a full table of frames, child order, menu items and shortcuts, so an
// intended change of layout has to be repeated here.
TEST_F(PickerStartup, ConstructorBuildsTheRecordBeforeTheLoopRuns)
{
	// The application comes first because the About and Quit items target be_app. Being declared
	// first, it also outlives the window.
	BApplication app(kAppSignature);
	window* picker = new window();

	// Not one of the three modes: the window holds this until it handles the mode message its
	// constructor sent, after which it is MODE_INTEGER.
	EXPECT_EQ(picker->mode, 65535);
	EXPECT_EQ(picker->color, kBlack);
	EXPECT_EQ(picker->Frame(), BRect(200, 200, 600, 330));
	EXPECT_STREQ(picker->Title(), "Quelva");
	ASSERT_EQ(picker->CountChildren(), 1);
	EXPECT_EQ(picker->ChildAt(0), picker->background);
	EXPECT_EQ(picker->background->Frame(), BRect(0, 0, 400, 130));
	EXPECT_EQ(picker->background->ViewColor(), (rgb_color{216, 216, 216, 255}));

	struct Child
	{
		BView* view;
		BRect frame;
	};
	// Listed in the order the views were added, which the loop below compares index by index.
	std::vector<Child> expected = {
		{picker->entry[0], BRect(10, 11, 40, 31)},	 {picker->entry[1], BRect(10, 36, 40, 56)},
		{picker->entry[2], BRect(10, 61, 40, 71)},	 {picker->slider[0], BRect(50, 10, 309, 30)},
		{picker->slider[1], BRect(50, 35, 309, 55)}, {picker->slider[2], BRect(50, 60, 309, 80)},
		{picker->preview, BRect(320, 10, 390, 80)},
	};
	// Wells are 20 units wide and start every 30. Well 12 runs from 370 to 390 and so ends flush
	// with the preview above.
	for (int32 i = 0; i < kWellCount; i++)
		expected.push_back({picker->well[i], BRect(10 + 30 * i, 100, 30 + 30 * i, 120)});
	ASSERT_EQ(picker->background->CountChildren(), int32(expected.size()));
	for (int32 i = 0; i < int32(expected.size()); i++) {
		EXPECT_EQ(picker->background->ChildAt(i), expected[i].view) << "child " << i;
		BRect frame = expected[i].view->Frame();
		// The third field is given 10 units; the text control may grow it to fit its font.
		if (expected[i].view == picker->entry[2] && frame.bottom >= 71)
			frame.bottom = 71;
		EXPECT_EQ(frame, expected[i].frame) << "child " << i;
	}
	for (int32 i = 0; i < 3; i++) {
		EXPECT_STREQ(picker->entry[i]->Text(), "0");
		EXPECT_EQ(picker->entry[i]->Message()->what, MSG_TEXT);
		EXPECT_EQ(picker->slider[i]->Message()->what, MSG_COLOR);
		EXPECT_EQ(picker->slider[i]->channel, uint32(i));
	}
	EXPECT_EQ(picker->preview->ViewColor(), kBlack);
	for (ColorWell* well : picker->well) {
		EXPECT_EQ(well->ViewColor(), B_TRANSPARENT_COLOR);
		// The OR of the three channels is 0 only if each of them is 0. Alpha is left out.
		EXPECT_EQ(well->GetColor().red | well->GetColor().green | well->GetColor().blue, 0);
	}

	struct Item
	{
		const char* label;
		uint32 what; // 0: a separator
		BHandler* target;
	};
	// In menu order, so that the index also serves as the mode number: MODE_INTEGER is 2, the
	// third item and the only one marked.
	const Item items[] = {
		{"Float Mode", MSG_MODE, picker},
		{"Hex Mode", MSG_MODE, picker},
		{"Integer Mode", MSG_MODE, picker},
		{"", 0, NULL},
		{"Copy Color", 'cpyc', picker},
		{"Paste Color", 'pstc', picker},
		{"Copy Wells", 'cpyw', picker},
		{"Paste Wells", 'pstw', picker},
		{"Pick from Screen", MSG_PICK, picker},
		{"Color Info...", MSG_INFO, picker},
		{"", 0, NULL},
		{"About...", B_ABOUT_REQUESTED, be_app},
		{"Quit", B_QUIT_REQUESTED, be_app},
	};
	const int32 count = int32(sizeof(items) / sizeof(items[0]));
	ASSERT_EQ(picker->menu->CountItems(), count);
	for (int32 i = 0; i < count; i++) {
		BMenuItem* item = picker->menu->ItemAt(i);
		if (items[i].what == 0) {
			EXPECT_TRUE(item->IsSeparator());
			continue;
		}
		EXPECT_STREQ(item->Label(), items[i].label);
		EXPECT_EQ(item->Message()->what, items[i].what) << items[i].label;
		// The items' messages carry no data of their own, not even the mode's number.
		EXPECT_TRUE(item->Message()->IsEmpty()) << items[i].label;
		EXPECT_EQ(item->Target(), items[i].target) << items[i].label;
		EXPECT_EQ(item->IsMarked(), i == MODE_INTEGER) << items[i].label;
	}
	EXPECT_EQ(picker->modeItem[0], picker->menu->ItemAt(0));
	EXPECT_EQ(picker->modeItem[2], picker->menu->ItemAt(2));
	EXPECT_EQ(picker->pickItem->Shortcut(), 'P');
	EXPECT_EQ(picker->menu->ItemAt(count - 1)->Shortcut(), 'Q');
	EXPECT_TRUE(picker->HasShortcut('p', B_COMMAND_KEY));
	EXPECT_TRUE(picker->HasShortcut(B_LEFT_ARROW, B_COMMAND_KEY));
	EXPECT_TRUE(picker->HasShortcut(B_RIGHT_ARROW, B_COMMAND_KEY));

	// Quit has to be called with the looper locked. It also disposes of the window, so there is no
	// delete and the pointer must not be used afterwards.
	ASSERT_TRUE(picker->Lock());
	picker->Quit();
}

// The same window once its loop has handled the constructor's mode message, with no settings file
// to restore from.
TEST_F(PickerStartup, FirstStartComesUpInIntegerMode)
{
	Start();
	Sync();
	Locked([&] {
		EXPECT_EQ(win->mode, MODE_INTEGER);
		for (int32 i = 0; i < 3; i++) {
			EXPECT_EQ(win->modeItem[i]->IsMarked(), i == MODE_INTEGER);
			EXPECT_STREQ(win->entry[i]->Text(), "0");
			// Three bytes hold the largest channel value, 255, and an integer needs no decimal
			// point.
			EXPECT_EQ(win->entry[i]->TextView()->MaxBytes(), 3);
			EXPECT_FALSE(win->entry[i]->TextView()->IsAllowed('.'));
			EXPECT_EQ(win->slider[i]->Value(), 0);
		}
		EXPECT_EQ(win->color, kBlack);
		EXPECT_EQ(win->preview->ViewColor(), kBlack);
		EXPECT_EQ(win->background->ViewColor(), (rgb_color{216, 216, 216, 255}));
	});
	// Only the constructor's own message. A second one would mean that a mode had been restored.
	EXPECT_EQ(win->Received(MSG_MODE).size(), 1u);
	EXPECT_TRUE(win->Received(MSG_COLOR).empty());
}

// The widest value of each notation fits its field, in the face the program
// draws with, so no field ever shows a cut value.
TEST_F(PickerStartup, EveryFieldShowsTheWidestValuesWhole)
{
	Start();
	Sync();
	Locked([&] {
		for (int32 i = 0; i < 3; i++) {
			BTextView* field = win->entry[i]->TextView();
			const BRect text = field->TextRect();
			font_height height;
			field->GetFontHeight(&height);
			// BRect measures from edge to edge, one less than the number of pixels covered; the
			// added 1 makes up for that, here and for the width.
			EXPECT_LE(height.ascent + height.descent, text.Height() + 1) << "field " << i;
			// Samples of all three notations. "888" is more than a channel can hold, but if it
			// fits, so do three digits that are no wider than an 8.
			for (const char* value : {"0.50", "0.00", "1.00", "FF", "88", "255", "888"}) {
				EXPECT_LE(field->StringWidth(value), text.Width() + 1)
					<< value << " in field " << i;
			}
		}
	});
}

// The real application object: it shows the window, and every About request,
// whether it reaches the application or the window, opens one more alert.
TEST_F(PickerStartup, AppShowsTheWindowAndOpensAnAlertPerAboutRequest)
{
	// Two signals between the threads: "built" once the application exists, "finished" once it has
	// been destroyed.
	std::promise<void> built;
	std::future<void> ready = built.get_future();
	std::promise<void> finished;
	std::future<void> ended = finished.get_future();
	std::thread loop([&built, &finished] {
		{
			// The inner block destroys the application before "finished" is set, so the wait
			// further down also covers its destructor.
			App app;
			built.set_value();
			app.Run();
		}
		finished.set_value();
	});
	// be_app must not be used before this point, since the other thread may still be constructing
	// the application.
	WaitBounded(ready, "building the application");
	Sync();

	auto windows = [] {
		std::vector<BWindow*> found;
		// The lock keeps the window list steady while it is walked. It is released before
		// returning, so the pointers are good only as long as the windows stay open.
		if (be_app->Lock()) {
			for (int32 i = 0; i < be_app->CountWindows(); i++)
				found.push_back(be_app->WindowAt(i));
			be_app->Unlock();
		}
		return found;
	};
	std::vector<BWindow*> before = windows();
	ASSERT_EQ(before.size(), 1u);
	window* picker = dynamic_cast<window*>(before[0]);
	ASSERT_NE(picker, nullptr);
	EXPECT_FALSE(picker->IsHidden());

	// One request goes to the application and one to the window, and neither may be lost or
	// merged: two alerts are expected.
	be_app->PostMessage(B_ABOUT_REQUESTED);
	picker->PostMessage(B_ABOUT_REQUESTED);
	Sync();
	std::vector<BAlert*> alerts;
	for (BWindow* open : windows()) {
		if (BAlert* alert = dynamic_cast<BAlert*>(open))
			alerts.push_back(alert);
	}
	ASSERT_EQ(alerts.size(), 2u);
	for (BAlert* alert : alerts) {
		// Four lines, the last empty: the project has no address of its own yet.
		EXPECT_STREQ(alert->Text(), "Quelva 1.0\n"
									"\xC2\xA9 2026 The Quelva developers\n"
									"\n");
		EXPECT_EQ(alert->Type(), B_INFO_ALERT);
		ASSERT_EQ(alert->CountButtons(), 1);
		EXPECT_STREQ(alert->ButtonLabel(0), "Ok");
	}

	// Both alerts are still open here, and they must not keep the application from ending.
	picker->PostMessage(B_QUIT_REQUESTED);
	WaitBounded(ended, "the application's loop ending");
	// join has no time limit, so it comes after the bounded wait that detects a loop that never
	// ends.
	loop.join();
	EXPECT_TRUE(std::filesystem::exists(SettingsPath()));
}

// The menu's Quit and the close box both save the settings and end the
// application's loop, also while an alert or the context menu is open.
TEST_F(PickerStartup, QuitItemAndCloseBoxEndTheProgram)
{
	struct Case
	{
		const char* name;
		std::function<void(SpyWindow*)> quit;
	};
	// Quit is looked up as the last item of the menu, so these cases depend on that position. In
	// the alert case Go(NULL) returns at once, leaving the alert open while Quit is invoked.
	const Case cases[] = {
		{"the menu's Quit",
		 [](SpyWindow* picker) { picker->menu->ItemAt(picker->menu->CountItems() - 1)->Invoke(); }},
		{"the close box",
		 [](SpyWindow* picker) { host::headless::Inject(picker, host::headless::CloseRequest()); }},
		{"Quit with the About alert open",
		 [](SpyWindow* picker) {
			 (new BAlert("", "open", "Ok"))->Go(NULL);
			 picker->menu->ItemAt(picker->menu->CountItems() - 1)->Invoke();
		 }},
		{"the close box with the context menu open",
		 [](SpyWindow* picker) {
			 BMessage open(MSG_MENU);
			 open.AddPoint("point", BPoint(300, 290));
			 picker->PostMessage(&open);
			 // The menu opens on the window's own thread; without this wait the close request
			 // could arrive before it is open.
			 host::headless::WaitForLoopers();
			 EXPECT_TRUE(picker->menu->IsOpen());
			 host::headless::Inject(picker, host::headless::CloseRequest());
		 }},
	};
	for (const Case& c : cases) {
		// Removed in each round, so that finding the file afterwards proves that this way of
		// quitting saved it.
		std::filesystem::remove(SettingsPath());
		Start();
		Sync();
		c.quit(win);
		WaitForExit();
		EXPECT_TRUE(std::filesystem::exists(SettingsPath())) << c.name;
	}
}

// The slider's tracking thread outlives the window it was following: it must
// end without touching it.
TEST_F(PickerStartup, CloseBoxDuringASliderDragEndsTheTracking)
{
	namespace headless = host::headless;
	Start();
	Sync();
	// Inside the first slider, which spans 50 to 309 across and 10 to 30 down.
	const BPoint onRed = win->ConvertToScreen(BPoint(150, 20));
	headless::Inject(headless::MouseDown(onRed));
	Sync();
	// The press has started the tracking thread. Without this check the test could pass with no
	// drag under way.
	ASSERT_EQ(kit::CountLiveThreads(), 1);
	// The button is still reported as held, and no Sync follows, so the close request arrives in
	// the middle of the drag.
	headless::Inject(headless::MouseMoved(onRed + BPoint(20, 0), B_PRIMARY_MOUSE_BUTTON));
	headless::Inject(win, headless::CloseRequest());
	WaitForExit();
	headless::Sync();
	EXPECT_EQ(kit::CountLiveThreads(), 0);
	// No release was ever injected, so the shared pointer state is put back to no buttons for the
	// tests that follow.
	headless::SetPointer(BPoint(0, 0), 0);
}

} // namespace
