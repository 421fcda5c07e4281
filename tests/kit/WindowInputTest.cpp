// Windows on the headless host: where mouse and key messages land, the
// shortcuts, focus navigation, drops, closing, activation and presenting.

#include "host/headless/HeadlessHost.h"

#include <Application.h>
#include <Message.h>
#include <TextView.h>
#include <View.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace host::headless;

namespace {

constexpr uint32 kMsgPing = 'ping';

// What the views and windows saw, in order, as short lines.
class Journal
{
public:
	// Windows run on threads of their own and share one journal with the test's thread, hence the
	// lock.
	void Add(const std::string& line)
	{
		std::lock_guard lock(fLock);
		fLines.push_back(line);
	}

	std::vector<std::string> Take()
	{
		std::lock_guard lock(fLock);
		std::vector<std::string> lines;
		// Hands over the lines and leaves the journal empty in one step, so each check sees only
		// what came after the previous one.
		lines.swap(fLines);
		return lines;
	}

private:
	std::mutex fLock;
	std::vector<std::string> fLines;
};

std::string Where(BPoint p)
{
	// The cast cuts off fractions; the tests use whole coordinates, which may be negative outside
	// a view.
	return std::to_string(int(p.x)) + "," + std::to_string(int(p.y));
}

std::string Code(uint32 what)
{
	// Turns a four-character message code back into text, highest byte first, so 'ping' reads
	// "ping".
	return {char(what >> 24), char(what >> 16), char(what >> 8), char(what)};
}

// Lines from different windows' threads come in no fixed order.
std::vector<std::string> Sorted(std::vector<std::string> lines)
{
	std::sort(lines.begin(), lines.end());
	return lines;
}

// A view that writes each input hook it receives to the journal as its name, the event and the
// position in its own coordinates. It keeps a reference, so the journal must outlive it.
class Probe : public BView
{
public:
	Probe(Journal& journal, BRect frame, const char* name, uint32 flags = B_WILL_DRAW)
		: BView(frame, name, B_FOLLOW_NONE, flags), fJournal(journal)
	{
	}

	void MouseDown(BPoint where) override { Note("down " + Where(where)); }
	void MouseUp(BPoint where) override { Note("up " + Where(where)); }
	void MouseMoved(BPoint where, uint32 transit, const BMessage*) override
	{
		// Indexed by the transit code, so the order must follow the kit's constants: entered,
		// inside, exited, outside.
		static const char* const kTransits[] = {"entered", "inside", "exited", "outside"};
		Note(std::string(kTransits[transit]) + " " + Where(where));
	}
	void KeyDown(const char* bytes, int32 numBytes) override
	{
		Note("key " + std::string(bytes, size_t(numBytes)));
		// Passed on so that recording a key doesn't cut off what BView itself does with it.
		BView::KeyDown(bytes, numBytes);
	}
	void MessageReceived(BMessage* message) override
	{
		if (message->what == B_PASTE)
			Note("paste");
		// A paste goes on after being noted; the drop test expects the window to see the same
		// message next.
		BView::MessageReceived(message);
	}

private:
	void Note(const std::string& what) { fJournal.Add(std::string(Name()) + " " + what); }

	Journal& fJournal;
};

// Notes each area it is asked to draw.
class DrawProbe : public BView
{
public:
	DrawProbe(Journal& journal, BRect frame, const char* name, rgb_color color)
		: BView(frame, name, B_FOLLOW_NONE, B_WILL_DRAW), fJournal(journal)
	{
		SetViewColor(color);
	}

	void Draw(BRect area) override
	{
		fJournal.Add(std::string(Name()) + " " + Where(area.LeftTop()) + " " +
					 Where(area.RightBottom()));
	}

private:
	Journal& fJournal;
};

// Writes activation, quit requests and messages to the journal under the window's title. The
// answer to a quit request comes from a flag shared by all windows of a test, atomic because the
// test's thread changes it while window threads read it.
class ProbeWindow : public BWindow
{
public:
	ProbeWindow(Journal& journal, std::atomic<bool>& allowQuit, BRect frame, const char* name)
		: BWindow(frame, name, B_TITLED_WINDOW, B_NOT_RESIZABLE), fJournal(journal),
		  fAllowQuit(allowQuit)
	{
	}

	bool QuitRequested() override
	{
		fJournal.Add(std::string(Title()) + " asked");
		return fAllowQuit;
	}

	void WindowActivated(bool active) override
	{
		fJournal.Add(std::string(Title()) + (active ? " active" : " inactive"));
	}

	void MessageReceived(BMessage* message) override
	{
		std::string line = std::string(Title()) + " got " + Code(message->what);
		BPoint point;
		// Drop details are added only if the message carries them, so an ordinary message gives
		// just "main got ping".
		if (message->FindPoint("_drop_point_", &point) == B_OK)
			line += " at " + Where(point);
		if (message->FindPoint("_drop_offset_", &point) == B_OK)
			line += " offset " + Where(point);
		fJournal.Add(line);
		BWindow::MessageReceived(message);
	}

private:
	Journal& fJournal;
	std::atomic<bool>& fAllowQuit;
};

// Runs a BApplication on a thread of its own while the test's thread plays the user: it injects
// events, waits with Sync and compares the journal. Show and Seen both empty the journal, so every
// check starts from a known point.
class WindowInput : public ::testing::Test
{
protected:
	void SetUp() override
	{
		std::promise<void> built;
		fAppThread = std::thread([this, &built] {
			BApplication app("application/x-vnd.pxn-QuelvaWindowTests");
			built.set_value();
			app.Run();
			fAppDone.set_value();
		});
		// No window may be opened before the application object exists, and that happens on the
		// other thread.
		built.get_future().wait();
		// The edges are inclusive, so the content is 200 by 100. The window is built here but not
		// shown, so that tests can add their views first.
		win = Open(BRect(100, 100, 299, 199), "main");
	}

	void TearDown() override
	{
		// Lets go of a button that a test left pressed, as the drop test does when it sets the
		// pointer for a drag.
		SetPointer(BPoint(0, 0), 0);
		// Must come before the quit request: a window that still refused would keep the
		// application running and lead to the abort below.
		allowQuit = true;
		be_app->PostMessage(B_QUIT_REQUESTED);
		// A kit that never quits fails here instead of hanging the run.
		if (fAppDone.get_future().wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
			std::fprintf(stderr, "the application did not quit\n");
			// Joining a thread that doesn't finish would block forever, so the run ends here.
			std::abort();
		}
		fAppThread.join();
	}

	ProbeWindow* Open(BRect frame, const char* name)
	{
		return new ProbeWindow(journal, allowQuit, frame, name);
	}

	// Adds views to a window and shows it, then forgets what showing it caused.
	void Show(ProbeWindow* w, std::initializer_list<std::pair<BView*, BView*>> views)
	{
		w->Lock();
		// A pair is a view and its parent; a NULL parent means the window itself.
		for (auto [view, parent] : views) {
			if (parent != NULL)
				parent->AddChild(view);
			else
				w->AddChild(view);
		}
		w->Show();
		w->Unlock();
		// Showing brings activation messages on the window's thread. They must have arrived before
		// the journal is emptied, or they would turn up in the test's first check.
		Sync();
		journal.Take();
	}

	Probe* MakeProbe(BRect frame, const char* name, uint32 flags = B_WILL_DRAW)
	{
		return new Probe(journal, frame, name, flags);
	}

	std::vector<std::string> Seen()
	{
		// Injected events are handled on other threads, so reading the journal without waiting
		// could miss some.
		Sync();
		return journal.Take();
	}

	Journal journal;
	// What every window answers when asked to quit.
	std::atomic<bool> allowQuit{true};
	ProbeWindow* win = nullptr;

private:
	std::thread fAppThread;
	std::promise<void> fAppDone;
};

using Lines = std::vector<std::string>;

// The window's content starts at (100, 100) on the screen.
TEST_F(WindowInput, PressGoesToTheDeepestViewUnderThePointerInItsCoordinates)
{
	// Frames are relative to the parent. The outer view starts at (110, 110) on the screen, the
	// inner one 20 further at (130, 130), and the hidden one at that same point, so a press there
	// must pass it over.
	Probe* outer = MakeProbe(BRect(10, 10, 109, 89), "outer");
	Probe* inner = MakeProbe(BRect(20, 20, 49, 49), "inner");
	Probe* hidden = MakeProbe(BRect(0, 0, 9, 9), "hidden");
	Probe* side = MakeProbe(BRect(120, 10, 189, 89), "side");
	Show(win, {{outer, NULL}, {inner, outer}, {hidden, inner}, {side, NULL}});
	win->Lock();
	hidden->Hide();
	win->Unlock();

	const struct
	{
		BPoint screen;
		const char* view;
		const char* local;
	} cases[] = {
		{{115, 115}, "outer", "5,5"},	{{110, 110}, "outer", "0,0"},
		{{209, 189}, "outer", "99,79"}, // both edges belong to the view
		{{130, 130}, "inner", "0,0"},	// under the hidden one
		{{159, 159}, "inner", "29,29"}, {{250, 150}, "side", "30,40"},
		{{210, 150}, NULL, NULL}, // the gap between them
		{{105, 105}, NULL, NULL},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(Where(c.screen));
		Inject(MouseDown(c.screen));
		Inject(MouseUp(c.screen));
		// Stays empty for rows without a view: a press on the bare window must reach none of the
		// probes.
		Lines expected;
		if (c.view != NULL) {
			expected = {std::string(c.view) + " down " + c.local,
						std::string(c.view) + " up " + c.local};
		}
		EXPECT_EQ(Seen(), expected);
	}
}

TEST_F(WindowInput, PressedViewKeepsTheMouseUntilTheButtonsAreUp)
{
	Probe* left = MakeProbe(BRect(0, 0, 49, 99), "left");
	Probe* right = MakeProbe(BRect(50, 0, 199, 99), "right");
	Show(win, {{left, NULL}, {right, NULL}});

	// Both views start from the window's corner at (100, 100). At x = 170 the pointer is over the
	// right view, yet the left one gets the move as "outside" at 70, and (40, 20) becomes (-60,
	// -80). The right view hears nothing until the button is up.
	Inject(MouseDown(BPoint(110, 110)));
	Inject(MouseMoved(BPoint(120, 110), B_PRIMARY_MOUSE_BUTTON));
	Inject(MouseMoved(BPoint(170, 110), B_PRIMARY_MOUSE_BUTTON));
	Inject(MouseMoved(BPoint(40, 20), B_PRIMARY_MOUSE_BUTTON)); // off the window
	Inject(MouseUp(BPoint(40, 20)));
	EXPECT_EQ(Seen(), (Lines{"left down 10,10", "left inside 20,10", "left outside 70,10",
							 "left outside -60,-80", "left up -60,-80"}));

	// Without buttons the views hear the pointer come and go.
	Inject(MouseMoved(BPoint(110, 110)));
	Inject(MouseMoved(BPoint(111, 110)));
	// Crossing the border gives two lines for one move, each in its own view's coordinates: 160 is
	// 60 from the left view's edge and 10 from the right one's.
	Inject(MouseMoved(BPoint(160, 110)));
	EXPECT_EQ(Seen(), (Lines{"left entered 10,10", "left inside 11,10", "left exited 60,10",
							 "right entered 10,10"}));
}

// Counts the moves the window's thread gets to see, whichever view they reach.
class MoveCountingWindow : public ProbeWindow
{
public:
	using ProbeWindow::ProbeWindow;

	void DispatchMessage(BMessage* message, BHandler* handler) override
	{
		// Counted at dispatch and not in a view, because the plain view keeps no record of the
		// moves it gets.
		if (message->what == B_MOUSE_MOVED)
			moves++;
		ProbeWindow::DispatchMessage(message, handler);
	}

	std::atomic<int> moves{0};
};

// Every move of a press is posted, whether the pressed view follows moves or
// keeps BView's own MouseMoved (a slider, whose tracking thread reads the
// pointer instead), and the pointer follows them.
TEST_F(WindowInput, MovesOfAPressArePostedAndThePointerFollowsThem)
{
	auto* w = new MoveCountingWindow(journal, allowQuit, BRect(400, 100, 599, 199), "moves");
	BView* plain = new BView(BRect(0, 0, 49, 99), "plain", B_FOLLOW_NONE, B_WILL_DRAW);
	Probe* follower = MakeProbe(BRect(50, 0, 199, 99), "follower");
	Show(w, {{plain, NULL}, {follower, NULL}});

	// Events a microsecond apart at least, as the host's are.
	bigtime_t when = system_time();
	auto at = [&](host::Event event) {
		event.when = ++when;
		return event;
	};
	// On the plain view, on the follower, and on the plain view again.
	const BPoint presses[] = {{410, 110}, {460, 110}, {410, 110}};
	for (const BPoint press : presses) {
		SCOPED_TRACE(Where(press));
		w->moves = 0;
		Inject(at(MouseDown(press)));
		for (float dx = 1; dx <= 3; dx++) {
			Inject(at(MouseMoved(press + BPoint(dx, 0), B_PRIMARY_MOUSE_BUTTON)));
			Sync();
		}
		w->Lock();
		BPoint where;
		uint32 buttons = 0;
		plain->GetMouse(&where, &buttons, true);
		w->Unlock();
		EXPECT_EQ(where, press + BPoint(3 - 400, -100));
		EXPECT_EQ(buttons, uint32(B_PRIMARY_MOUSE_BUTTON));
		Inject(at(MouseUp(press + BPoint(3, 0))));
		Sync();
		EXPECT_EQ(w->moves.load(), 3);
	}

	// Without a button held every move is posted too.
	w->moves = 0;
	Inject(at(MouseMoved(BPoint(420, 120))));
	Inject(at(MouseMoved(BPoint(421, 120))));
	Sync();
	EXPECT_EQ(w->moves.load(), 2);
	journal.Take();
}

TEST_F(WindowInput, KeysGoToShortcutsFirstThenToTheFocusView)
{
	Probe* field = MakeProbe(BRect(0, 0, 49, 49), "field");
	Show(win, {{field, NULL}});

	Inject(KeyDown("a")); // nobody has the focus
	EXPECT_TRUE(Seen().empty());

	win->Lock();
	field->MakeFocus(true);
	// Registered with no modifiers, yet the rows below reach it only with Command held. The case
	// of the letter makes no difference, but an added Shift does.
	win->AddShortcut('K', 0, new BMessage(kMsgPing));
	win->Unlock();
	// Command keys that match no shortcut are not lost: "j" and the arrow still reach the focus
	// view as ordinary keys.
	const struct
	{
		const char* bytes;
		uint32 modifiers;
		const char* line;
	} cases[] = {
		{"a", 0, "field key a"},
		{"\xc3\xa9", 0, "field key \xc3\xa9"},
		{"k", 0, "field key k"},
		{"k", B_COMMAND_KEY, "main got ping"},
		{"K", B_COMMAND_KEY, "main got ping"},
		{"k", B_COMMAND_KEY | B_SHIFT_KEY, "field key k"}, // another shortcut, none set
		{"j", B_COMMAND_KEY, "field key j"},
		{"\x1c", B_COMMAND_KEY, "field key \x1c"},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(std::string(c.bytes) + " " + std::to_string(c.modifiers));
		Inject(KeyDown(c.bytes, c.modifiers));
		EXPECT_EQ(Seen(), Lines{c.line});
	}
}

TEST_F(WindowInput, TabWalksTheNavigableViewsDepthFirstWithWrap)
{
	Probe* a = MakeProbe(BRect(0, 0, 9, 9), "a", B_NAVIGABLE);
	// Not navigable itself, so Tab never stops on it, but the walk still goes into its children.
	Probe* box = MakeProbe(BRect(10, 0, 59, 49), "box");
	Probe* b = MakeProbe(BRect(0, 0, 9, 9), "b", B_NAVIGABLE);
	Probe* gone = MakeProbe(BRect(10, 0, 19, 9), "gone", B_NAVIGABLE);
	Probe* c = MakeProbe(BRect(60, 0, 69, 9), "c", B_NAVIGABLE);
	Show(win, {{a, NULL}, {box, NULL}, {b, box}, {gone, box}, {c, NULL}});
	win->Lock();
	// Hidden while still flagged navigable, so the walk has to check both.
	gone->Hide();
	win->Unlock();

	const struct
	{
		uint32 modifiers;
		BView* focus;
	} steps[] = {
		{0, a}, {0, b}, {0, c}, {0, a}, {B_SHIFT_KEY, c}, {B_SHIFT_KEY, b}, {B_SHIFT_KEY, a},
	};
	for (const auto& step : steps) {
		// The first Tab finds no focus and lands on the first view. That leaves six of the seven
		// presses with a focus view to record them, the number checked at the end.
		Inject(KeyDown("\t", step.modifiers));
		Sync();
		win->Lock();
		EXPECT_EQ(win->CurrentFocus(), step.focus) << step.focus->Name();
		win->Unlock();
	}
	// The focus view saw each Tab before the window moved on.
	EXPECT_EQ(Seen().size(), 6u);
}

TEST_F(WindowInput, DefaultShortcutsEditTheFocusedTextView)
{
	BTextView* text = new BTextView(BRect(0, 0, 99, 19), "text", BRect(0, 0, 99, 19), B_FOLLOW_NONE,
									B_WILL_DRAW | B_NAVIGABLE);
	Show(win, {{text, NULL}});
	win->Lock();
	text->SetText("abc");
	text->MakeFocus(true);
	win->Unlock();

	// Each step builds on the one before: select all, copy, cut, then paste twice. The caret stays
	// behind the first paste, so the second gives "abcabc". The capital "V" shows that case
	// doesn't matter here either.
	const struct
	{
		const char* key;
		const char* text;
		const char* clipboard;
	} steps[] = {
		{"a", "abc", ""},	 {"c", "abc", "abc"},	 {"x", "", "abc"},
		{"v", "abc", "abc"}, {"V", "abcabc", "abc"},
	};
	// The first step expects an empty clipboard, so anything left there earlier must go.
	host::Display::Get().SetClipboard("", 0);
	for (const auto& step : steps) {
		SCOPED_TRACE(step.key);
		Inject(KeyDown(step.key, B_COMMAND_KEY));
		Sync();
		win->Lock();
		EXPECT_STREQ(text->Text(), step.text);
		win->Unlock();
		EXPECT_EQ(Clipboard(), BString(step.clipboard));
	}
}

TEST_F(WindowInput, CloseBoxAndCommandWAskTheWindowFirst)
{
	Show(win, {});
	allowQuit = false;
	Inject(win, CloseRequest());
	Inject(KeyDown("w", B_COMMAND_KEY));
	EXPECT_EQ(Seen(), (Lines{"main asked", "main asked"}));
	// Locking succeeds only while the window is still there, so both refusals were respected.
	ASSERT_TRUE(win->Lock());
	win->Unlock();

	allowQuit = true;
	Inject(KeyDown("w", B_COMMAND_KEY));
	EXPECT_EQ(Seen(), Lines{"main asked"});
	// The window agreed to close and is gone, so win must not be used from here on.
	EXPECT_EQ(be_app->CountWindows(), 0);
}

TEST_F(WindowInput, CommandQAsksEveryWindowThroughTheApplication)
{
	Show(win, {});
	allowQuit = false;
	Inject(KeyDown("q", B_COMMAND_KEY));
	EXPECT_EQ(Seen(), Lines{"main asked"});
	// The refusal of one window is enough: it stays open, and the application goes on.
	EXPECT_EQ(be_app->CountWindows(), 1);
}

TEST_F(WindowInput, ShowingAWindowActivatesItAndKeysFollow)
{
	Probe* first = MakeProbe(BRect(0, 0, 49, 49), "first");
	Show(win, {{first, NULL}});
	EXPECT_EQ(ActiveWindow(), win);

	ProbeWindow* other = Open(BRect(400, 100, 499, 199), "other");
	Probe* second = MakeProbe(BRect(0, 0, 49, 49), "second");
	other->Lock();
	other->AddChild(second);
	second->MakeFocus(true);
	other->Show();
	other->Unlock();
	win->Lock();
	// Gives the first window a focus view while the other window is active. The "x" below must
	// still go to the second view: the active window is chosen before the focus within it.
	first->MakeFocus(true);
	win->Unlock();
	// Each line comes from a different window's thread, so only the sorted order is certain.
	EXPECT_EQ(Sorted(Seen()), (Lines{"main inactive", "other active"}));

	Inject(KeyDown("x"));
	EXPECT_EQ(Seen(), Lines{"second key x"});
	// A click activates the window clicked, as a window manager does.
	Inject(MouseDown(BPoint(105, 105)));
	Inject(MouseUp(BPoint(105, 105)));
	Inject(KeyDown("y"));
	EXPECT_EQ(Sorted(Seen()), (Lines{"first down 5,5", "first key y", "first up 5,5", "main active",
									 "other inactive"}));

	ASSERT_TRUE(win->Lock());
	// Quit needs the lock held and destroys the window, so there is no Unlock afterwards. The
	// activation then passes to the window that remains.
	win->Quit();
	EXPECT_EQ(Seen(), Lines{"other active"});
}

TEST_F(WindowInput, DropReachesTheViewUnderItThenTheWindow)
{
	Probe* source = MakeProbe(BRect(0, 0, 49, 49), "source");
	Probe* target = MakeProbe(BRect(50, 0, 99, 49), "target");
	Show(win, {{source, NULL}, {target, NULL}});
	ProbeWindow* other = Open(BRect(400, 100, 499, 199), "other");
	Show(other, {});
	EXPECT_FALSE(Drop(BPoint(120, 120))); // no drag yet

	// Pressed at (3, 4) in the source, so that is the offset of the drag.
	auto drag = [&](rgb_color color) {
		// DragMessage is given no position, so the offset comes from the pointer set here: (103,
		// 104) less the view's corner at (100, 100) is (3, 4).
		SetPointer(BPoint(103, 104), B_PRIMARY_MOUSE_BUTTON);
		win->Lock();
		BMessage message(B_PASTE);
		message.AddData("RGBColor", B_RGB_COLOR_TYPE, &color, sizeof(color));
		source->DragMessage(&message, BRect(0, 0, 9, 9));
		win->Unlock();
	};
	drag(rgb_color{1, 2, 3, 255});
	std::optional<DragRecord> record = LastDrag();
	ASSERT_TRUE(record.has_value());
	ASSERT_NE(record->offer, nullptr);
	// The message held only an "RGBColor" field, so the color type in the offer was derived from
	// it.
	EXPECT_NE(record->offer->Find(host::kColorMimeType), nullptr);
	EXPECT_EQ(record->offset, BPoint(3, 4));
	// The drag rectangle runs from 0 to 9 with both edges included, which makes 10 pixels.
	EXPECT_EQ(record->image.Width(), 10);
	EXPECT_FALSE(record->dropped);

	EXPECT_TRUE(Drop(BPoint(160, 110)));
	// The view notes the paste first and passes it on, then the window reports it. The drop point
	// is in screen coordinates, and the offset is that of the original press.
	EXPECT_EQ(Seen(), (Lines{"target paste", "main got PSTE at 160,110 offset 3,4"}));
	EXPECT_TRUE(LastDrag()->dropped);
	EXPECT_FALSE(Drop(BPoint(160, 110))); // over already

	// Releasing the button ends a drag too, on whichever of our windows is there.
	drag(rgb_color{4, 5, 6, 255});
	// This point lies in the second window, which has no views, so only its own line appears.
	Inject(MouseUp(BPoint(450, 150)));
	EXPECT_EQ(Seen(), Lines{"other got PSTE at 450,150 offset 3,4"});

	drag(rgb_color{7, 8, 9, 255});
	// The first window ends at x = 299 and the second begins at 400, so the drop hits neither and
	// nobody is told.
	EXPECT_FALSE(Drop(BPoint(350, 150))); // no window there
	EXPECT_TRUE(Seen().empty());
}

TEST_F(WindowInput, WhatIsDrawnIsPresentedWhoeverDrewIt)
{
	BView* swatch = new BView(BRect(10, 10, 59, 59), "swatch", B_FOLLOW_NONE, B_WILL_DRAW);
	swatch->SetViewColor(200, 0, 0);
	win->Lock();
	win->AddChild(swatch);
	win->Unlock();
	EXPECT_EQ(PixelAt(win, 20, 20), (rgb_color{0, 0, 0, 0})); // not shown yet
	Show(win, {});
	// Positions count from the window's corner. The view covers 10 to 59 with both edges included,
	// so 59 has its color and 60 is already the white of the window. A point outside the window
	// reads as all zeros.
	EXPECT_EQ(PixelAt(win, 10, 10), (rgb_color{200, 0, 0, 255}));
	EXPECT_EQ(PixelAt(win, 59, 59), (rgb_color{200, 0, 0, 255}));
	EXPECT_EQ(PixelAt(win, 60, 59), (rgb_color{255, 255, 255, 255}));
	EXPECT_EQ(PixelAt(win, 500, 5), (rgb_color{0, 0, 0, 0}));

	// An update asked for by another thread.
	win->Lock();
	swatch->SetViewColor(0, 200, 0);
	// Requests a redraw with the new color; the Sync below waits until it has been drawn and
	// presented.
	swatch->Invalidate();
	win->Unlock();
	Sync();
	EXPECT_EQ(PixelAt(win, 30, 30), (rgb_color{0, 200, 0, 255}));

	// Drawing straight from another thread that holds the lock.
	win->Lock();
	swatch->SetHighColor(0, 0, 200);
	// Covers 0 to 4 in the view, which is 10 to 14 in the window. The pixel at 15 must stay green:
	// presenting a direct drawing may not disturb what is around it.
	swatch->FillRect(BRect(0, 0, 4, 4));
	win->Unlock();
	Sync();
	EXPECT_EQ(PixelAt(win, 14, 14), (rgb_color{0, 0, 200, 255}));
	EXPECT_EQ(PixelAt(win, 15, 15), (rgb_color{0, 200, 0, 255}));
}

// A child that fills its part of an update with its view color hides what
// its parent would draw there: the parent is not drawn for that part.
TEST_F(WindowInput, AViewUnderAnOpaqueChildIsNotDrawnThere)
{
	const rgb_color kPanel = {216, 216, 216, 255};
	const rgb_color kRow = {0, 0, 200, 255};
	DrawProbe* panel = new DrawProbe(journal, BRect(0, 0, 99, 99), "panel", kPanel);
	DrawProbe* row = new DrawProbe(journal, BRect(10, 10, 49, 29), "row", kRow);
	DrawProbe* clear = new DrawProbe(journal, BRect(10, 40, 49, 59), "clear", B_TRANSPARENT_COLOR);
	Show(win, {{panel, NULL}, {row, panel}, {clear, panel}});
	const auto redraw = [&](BView* view, BRect area) {
		win->Lock();
		view->Invalidate(area);
		win->Unlock();
		return Seen();
	};

	EXPECT_EQ(redraw(row, BRect(5, 5, 9, 9)), Lines{"row 5,5 9,9"});
	EXPECT_EQ(PixelAt(win, 17, 17), kRow);
	// A child without a view color leaves its parent's pixels showing.
	EXPECT_EQ(redraw(clear, BRect(5, 5, 9, 9)), (Lines{"panel 15,45 19,49", "clear 5,5 9,9"}));
	EXPECT_EQ(PixelAt(win, 17, 47), kPanel);
	// Partly covered: the parent draws the whole of it.
	EXPECT_EQ(redraw(panel, BRect(45, 15, 54, 19)), (Lines{"panel 45,15 54,19", "row 35,5 39,9"}));
	EXPECT_EQ(PixelAt(win, 52, 17), kPanel);
	EXPECT_EQ(PixelAt(win, 47, 17), kRow);
	// A hidden child covers nothing.
	win->Lock();
	row->Hide();
	win->Unlock();
	Seen();
	EXPECT_EQ(redraw(panel, BRect(15, 15, 19, 19)), Lines{"panel 15,15 19,19"});
	EXPECT_EQ(PixelAt(win, 17, 17), kPanel);
}

} // namespace
