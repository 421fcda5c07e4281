// BPopUpMenu on the headless host: it opens in a pop-up window of its own,
// is worked by mouse and keys, and the chosen item reports to its target.

#include "KitFixture.h"

#include "app/LooperPrivate.h"
#include "host/headless/HeadlessWindow.h"
#include "interface/MenuView.h"
#include "interface/MenuWindow.h"
#include "interface/WindowPrivate.h"

#include <MenuItem.h>
#include <PopUpMenu.h>

#include <algorithm>
#include <future>
#include <string>

namespace {

using kittest::KitFixture;

// The fixture builds a six-row menu aimed at the fixture's window, opens it with Go and works it
// through Click and Key. Results are read from two sides: MenuWindow() finds the visible pop-up in
// the application's window list, and Chosen() lists the messages that reached the window. Item
// positions matter throughout, as they show up in the "index" field of those messages. The
// asynchronous tests call Sync() after an open or close before they look at the windows, because
// the menu's window runs in a thread of its own.
constexpr uint32 kMsgMode = 'mode';
constexpr uint32 kMsgAbout = 'abou';
constexpr uint32 kMsgQuit = 'quit';
const BPoint kWhere(150, 160);

// Takes the highest byte first, so kMsgAbout comes back as "abou".
std::string FourCC(uint32 what)
{
	return {char(what >> 24), char(what >> 16), char(what >> 8), char(what)};
}

class PopUpMenu : public KitFixture
{
protected:
	void SetUp() override
	{
		KitFixture::SetUp();
		// Radio mode and labelling from the marked item are both off, so the mark on item 2 is set
		// by hand.
		menu = new BPopUpMenu("", false, false);
		for (const char* label : {"Float", "Hex", "Integer"})
			menu->AddItem(new BMenuItem(label, new BMessage(kMsgMode)));
		menu->ItemAt(2)->SetMarked(true);
		// The separator takes up index 3, which makes About 4 and Quit 5 in the expected messages.
		menu->AddItem(new BSeparatorItem());
		menu->AddItem(new BMenuItem("About...", new BMessage(kMsgAbout)));
		menu->AddItem(new BMenuItem("Quit", new BMessage(kMsgQuit), 'Q'));
		// This comes after the last AddItem because it sets the target of the items already there.
		menu->SetTargetForItems(win);
	}

	void TearDown() override
	{
		// Tests that delete the menu themselves set the pointer to null, which makes this a no-op
		// for them.
		delete menu;
		KitFixture::TearDown();
	}

	void Open()
	{
		// The last argument asks for an asynchronous Go, which has no choice to report yet and so
		// returns NULL.
		EXPECT_EQ(menu->Go(kWhere, true, false, true), nullptr);
		Sync();
	}

	// The open menu's window, NULL when none is open.
	static kit::MenuWindow* MenuWindow()
	{
		kit::MenuWindow* found = NULL;
		// The application's lock keeps the window list still during the walk.
		if (!be_app->Lock())
			return NULL;
		for (int32 i = 0; i < be_app->CountWindows(); i++) {
			// A closed menu's window can still be listed while hidden, so hidden ones are passed
			// over.
			if (auto* w = dynamic_cast<kit::MenuWindow*>(be_app->WindowAt(i)))
				found = w->IsHidden() ? found : w;
		}
		be_app->Unlock();
		return found;
	}

	// Gives the middle of a row in screen coordinates, as Click needs. With no menu open it
	// records a failure and returns the default point, so the caller carries on.
	static BPoint ItemCentre(int32 index)
	{
		kit::MenuWindow* window = MenuWindow();
		EXPECT_NE(window, nullptr);
		if (window == NULL)
			return BPoint();
		window->Lock();
		const BView* view = window->ChildAt(0);
		const BRect row = static_cast<const kit::MenuView*>(view)->ItemFrame(index);
		const BPoint centre =
			view->ConvertToScreen(BPoint((row.left + row.right) / 2, (row.top + row.bottom) / 2));
		window->Unlock();
		return centre;
	}

	// Every message the items sent, as "what:index".
	std::vector<std::string> Chosen()
	{
		std::vector<std::string> out;
		// The result is grouped by kind, not by arrival: a mode message comes before an About
		// message even if it was sent later.
		for (uint32 what : {kMsgMode, kMsgAbout, kMsgQuit}) {
			for (const BMessage& m : win->Received(what)) {
				// Stays -1 when a message carries no index, so such a message still shows in the
				// list.
				int32 index = -1;
				m.FindInt32("index", &index);
				out.push_back(FourCC(what) + ":" + std::to_string(index));
			}
		}
		return out;
	}

	BPopUpMenu* menu = nullptr;
};

TEST_F(PopUpMenu, GoReturnsAtOnceWithThePopUpWindowAtThePoint)
{
	Open();
	EXPECT_TRUE(menu->IsOpen());
	kit::MenuWindow* window = MenuWindow();
	ASSERT_NE(window, nullptr);
	window->Lock();
	EXPECT_EQ(window->Frame().LeftTop(), kWhere);
	auto* shown = dynamic_cast<host::headless::HeadlessWindow*>(kit::HostWindowOf(window));
	window->Unlock();
	ASSERT_NE(shown, nullptr);
	EXPECT_EQ(shown->Kind(), host::WindowKind::PopUp);
	EXPECT_TRUE(Chosen().empty());

	menu->Close();
	Sync();
	EXPECT_FALSE(menu->IsOpen());
	EXPECT_EQ(MenuWindow(), nullptr);
}

// A Go while the menu is open, or while its window has hidden and not yet
// reported, gives the new point the one open window: the press that asked for
// it is not lost. Also from the handler of the item chosen the time before.
TEST_F(PopUpMenu, GoWhileOpenOpensItAgainAtTheNewPoint)
{
	const BPoint elsewhere = kWhere + BPoint(40, 30);
	// Runs Go in a looper thread of its own when the chosen item's message arrives, at which time
	// the menu's window may still be closing.
	class Reopener : public BLooper
	{
	public:
		Reopener(BPopUpMenu* menu, BPoint where) : fMenu(menu), fWhere(where) {}
		void MessageReceived(BMessage*) override { fMenu->Go(fWhere, true, false, true); }

	private:
		BPopUpMenu* fMenu;
		BPoint fWhere;
	};
	struct Case
	{
		const char* name;
		std::function<void()> reopen;
	};
	// Made with new and never deleted here, since a looper that has been run deletes itself in
	// Quit().
	Reopener* reopener = new Reopener(menu, elsewhere);
	reopener->Run();
	const Case cases[] = {
		{"Go while open", [&] { menu->Go(elsewhere, true, false, true); }},
		{"Go from the chosen item's handler",
		 [&] {
			 // About now reports to the reopener and not to win, which is why Chosen() is still
			 // empty at the end.
			 menu->ItemAt(4)->SetTarget(reopener);
			 Click(ItemCentre(4));
		 }},
	};
	for (const Case& c : cases) {
		Open();
		c.reopen();
		Sync();
		EXPECT_TRUE(menu->IsOpen()) << c.name;
		// Counts the visible menu windows, since MenuWindow() alone would not show that a second
		// one had been opened.
		int32 shown = 0;
		kit::MenuWindow* window = MenuWindow();
		ASSERT_NE(window, nullptr) << c.name;
		ASSERT_TRUE(be_app->Lock());
		for (int32 i = 0; i < be_app->CountWindows(); i++) {
			auto* w = dynamic_cast<kit::MenuWindow*>(be_app->WindowAt(i));
			shown += w != NULL && !w->IsHidden() ? 1 : 0;
		}
		be_app->Unlock();
		EXPECT_EQ(shown, 1) << c.name;
		window->Lock();
		EXPECT_EQ(window->Frame().LeftTop(), elsewhere) << c.name;
		window->Unlock();
		// Closes the menu so that the next case starts from a fresh Open().
		Key("\x1b");
		EXPECT_FALSE(menu->IsOpen()) << c.name;
	}
	// The item must stop pointing at the reopener before Quit() destroys it.
	menu->ItemAt(4)->SetTarget(win);
	reopener->Lock();
	reopener->Quit();
	EXPECT_TRUE(Chosen().empty());
}

// Up and Down walk the items past the separator and wrap around; Enter
// chooses, Escape and a click outside close with no choice.
TEST_F(PopUpMenu, KeysAndClicks)
{
	struct Case
	{
		const char* name;
		std::function<void()> act;
		std::vector<std::string> chosen;
	};
	// Packs strokes into an action to run later. They are captured by value because the argument
	// is gone by then.
	const auto keys = [this](std::vector<const char*> strokes) {
		return [this, strokes] {
			for (const char* key : strokes)
				Key(key);
		};
	};
	const char* down = "\x1f";
	const char* up = "\x1e";
	// A new menu has no row highlighted, so the first Down lands on 0 and the first Up on 5. Four
	// Downs go 0, 1, 2 and then over the separator at 3 to 4, giving "abou:4".
	const Case cases[] = {
		{"down, enter", keys({down, "\n"}), {"mode:0"}},
		{"past the separator", keys({down, down, down, down, "\n"}), {"abou:4"}},
		{"up wraps to the last", keys({up, "\n"}), {"quit:5"}},
		{"down wraps to the first", keys({up, down, "\n"}), {"mode:0"}},
		{"escape", keys({down, "\x1b"}), {}},
		{"click on an item", [this] { Click(ItemCentre(1)); }, {"mode:1"}},
		{"click on the separator, then escape",
		 [this, keys] {
			 Click(ItemCentre(3));
			 keys({"\x1b"})();
		 },
		 {}},
		{"click outside", [this] { Click(kWhere - BPoint(20, 20)); }, {}},
	};
	for (const Case& c : cases) {
		// Messages pile up in win over the cases, so each case is checked against what was there
		// before plus its own.
		const std::vector<std::string> before = Chosen();
		Open();
		ASSERT_TRUE(menu->IsOpen()) << c.name;
		c.act();
		EXPECT_FALSE(menu->IsOpen()) << c.name;
		std::vector<std::string> expected = before;
		expected.insert(expected.end(), c.chosen.begin(), c.chosen.end());
		std::vector<std::string> got = Chosen();
		// Both sides are sorted because Chosen() groups by kind. After the fourth case expected
		// ends in a second "mode:0", while got has both at the front.
		std::sort(expected.begin(), expected.end());
		std::sort(got.begin(), got.end());
		EXPECT_EQ(got, expected) << c.name;
	}
}

TEST_F(PopUpMenu, EnterWithNothingHighlightedKeepsItOpen)
{
	Open();
	// Item 2 is marked, but a mark is not a highlight, so Enter has nothing to choose.
	Key("\n");
	EXPECT_TRUE(menu->IsOpen());
	Key("\x1b");
	EXPECT_FALSE(menu->IsOpen());
	EXPECT_TRUE(Chosen().empty());
}

TEST_F(PopUpMenu, ChosenItemAddsIndexWhenAndSource)
{
	Open();
	Click(ItemCentre(5));
	std::vector<BMessage> got = win->Received(kMsgQuit);
	ASSERT_EQ(got.size(), 1u);
	int32 index = -1;
	int64 when = 0;
	void* source = NULL;
	EXPECT_EQ(got[0].FindInt32("index", &index), B_OK);
	EXPECT_EQ(index, 5);
	EXPECT_EQ(got[0].FindInt64("when", &when), B_OK);
	EXPECT_GT(when, 0);
	EXPECT_EQ(got[0].FindPointer("source", &source), B_OK);
	// A void pointer comparison adjusts nothing, and the BInvoker part may lie at another address
	// than the item itself, hence the cast.
	EXPECT_EQ(source, static_cast<BInvoker*>(menu->ItemAt(5)));
	EXPECT_NE(menu->ItemAt(5)->Message()->FindInt32("index", &index), B_OK)
		<< "the model message stays as it was";
}

TEST_F(PopUpMenu, WaitingGoReturnsTheChoiceWithoutSendingIt)
{
	// This Go blocks until a choice is made, so it runs in another thread while the test does the
	// clicking.
	std::future<BMenuItem*> asking =
		std::async(std::launch::async, [this] { return menu->Go(kWhere, false, false, false); });
	// Polls once a millisecond, for about five seconds at most, until the other thread has the
	// menu open.
	for (int32 tries = 0; tries < 5000 && !menu->IsOpen(); tries++)
		snooze(1000);
	Sync();
	Click(ItemCentre(1));
	EXPECT_EQ(WaitBounded(asking, "the waiting Go's choice"), menu->ItemAt(1));
	EXPECT_TRUE(Chosen().empty());
}

TEST_F(PopUpMenu, MarkedItemsShowATick)
{
	Open();
	kit::MenuWindow* window = MenuWindow();
	ASSERT_NE(window, nullptr);
	// Dark pixels in the room left of the label.
	const auto inkInMarkColumn = [&](int32 index) {
		window->Lock();
		const BRect row = static_cast<kit::MenuView*>(window->ChildAt(0))->ItemFrame(index);
		window->Unlock();
		int32 dark = 0;
		for (int32 y = int32(row.top); y <= int32(row.bottom); y++) {
			for (int32 x = int32(row.left); x < int32(row.left) + 18; x++) {
				if (host::headless::PixelAt(window, x, y).red < 100)
					dark++;
			}
		}
		return dark;
	};
	EXPECT_GT(inkInMarkColumn(2), 0);
	EXPECT_EQ(inkInMarkColumn(1), 0);
	EXPECT_TRUE(menu->ItemAt(2)->IsMarked());
	EXPECT_FALSE(menu->ItemAt(1)->IsMarked());
	EXPECT_EQ(menu->FindMarked(), menu->ItemAt(2));
}

TEST_F(PopUpMenu, ShortcutText)
{
	struct Case
	{
		char key;
		uint32 modifiers;
		const char* text;
	};
	// The command key is implied and shown as Ctrl, so 0 and B_COMMAND_KEY give the same text.
	// Option shows as Alt, and an item without a key has no text.
	const Case cases[] = {
		{'Q', 0, "Ctrl+Q"},
		{'Q', B_COMMAND_KEY, "Ctrl+Q"},
		{'S', B_SHIFT_KEY, "Shift+Ctrl+S"},
		{'X', B_OPTION_KEY, "Alt+Ctrl+X"},
		{0, 0, ""},
	};
	for (const Case& c : cases) {
		BMenuItem item("label", NULL, c.key, c.modifiers);
		EXPECT_STREQ(kit::MenuView::ShortcutText(&item).String(), c.text);
	}
}

TEST_F(PopUpMenu, DeletingAnOpenMenuClosesIt)
{
	Open();
	ASSERT_NE(MenuWindow(), nullptr);
	delete menu;
	menu = nullptr;
	Sync();
	EXPECT_EQ(MenuWindow(), nullptr);
}

// The application's end takes the open menu's window with it; the menu must
// still be free to go afterwards.
TEST_F(PopUpMenu, MenuOpenWhenTheApplicationEndsCanBeDeleted)
{
	Open();
	ASSERT_TRUE(menu->IsOpen());
	QuitApp();
	EXPECT_FALSE(menu->IsOpen());
	// Deleting in another thread lets the wait for it be bounded should the menu wait on a window
	// that is gone.
	std::future<void> deleted = std::async(std::launch::async, [this] { delete menu; });
	WaitBounded(deleted, "deleting the menu");
	menu = nullptr;
}

// Each opening runs a window thread of its own; once it has ended, nothing
// of it may stay in the kit's books.
TEST_F(PopUpMenu, OpeningsLeaveNoThreadRecords)
{
	const int32 before = kit::CountLoopThreads();
	for (int i = 0; i < 300; i++) {
		Open();
		kit::MenuWindow* window = MenuWindow();
		ASSERT_NE(window, nullptr);
		// Read while the window is still open, as Escape takes the window away.
		const thread_id thread = window->Thread();
		Key("\x1b");
		ASSERT_FALSE(menu->IsOpen());
		// The menu counts as closed before its thread need have ended, so the thread is waited for
		// before the records are counted.
		std::future<status_t> ended =
			std::async(std::launch::async, [thread] { return wait_for_thread(thread, NULL); });
		WaitBounded(ended, "the menu window's thread ending");
	}
	EXPECT_EQ(kit::CountLoopThreads(), before);
}

// Near the screen's right or bottom edge the menu moves in as far as it must.
TEST_F(PopUpMenu, StaysOnTheScreen)
{
	const BRect screen = host::Display::Get().ScreenFrame();
	struct Case
	{
		BPoint where;
		bool keepsX;
		bool keepsY;
	};
	// Five pixels in from the top left the menu fits and stays put. Two pixels from the right edge
	// it has to move left, but y is kept.
	const Case cases[] = {
		{BPoint(screen.left + 5, screen.top + 5), true, true},
		{BPoint(screen.right - 2, screen.top + 5), false, true},
		{BPoint(screen.left + 5, screen.bottom), true, false},
		{BPoint(screen.right, screen.bottom), false, false},
	};
	for (const Case& c : cases) {
		menu->Go(c.where, true, false, true);
		Sync();
		kit::MenuWindow* window = MenuWindow();
		ASSERT_NE(window, nullptr);
		window->Lock();
		const BRect frame = window->Frame();
		window->Unlock();
		EXPECT_TRUE(screen.Contains(frame)) << c.where.x << ", " << c.where.y;
		// Compares both ways: a menu that had to move but kept its x fails too.
		EXPECT_EQ(frame.left == c.where.x, c.keepsX) << c.where.x << ", " << c.where.y;
		EXPECT_EQ(frame.top == c.where.y, c.keepsY) << c.where.x << ", " << c.where.y;
		Key("\x1b");
	}
}

} // namespace
