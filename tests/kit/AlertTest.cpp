// BAlert on the headless host: it opens at once, centred, as a dialog; a key
// or a click chooses a button, reports it and deletes the alert.

#include "KitFixture.h"

#include "host/headless/HeadlessWindow.h"
#include "interface/AlertView.h"
#include "interface/WindowPrivate.h"

#include <Alert.h>
#include <Invoker.h>
#include <Messenger.h>

#include <future>

namespace {

using kittest::KitFixture;

constexpr uint32 kMsgDismissed = 'dism';

class Alert : public KitFixture
{
protected:
	// Shows an alert with Cancel as button 0 and Ok as button 1. Because it has an invoker, Go()
	// returns at once and the choice comes later to `win` as a message. The alert deletes itself
	// when a button is chosen, so the pointer is good only until then.
	BAlert* Open(const char* text = "One\nTwo", button_width width = B_WIDTH_AS_USUAL)
	{
		BAlert* alert = new BAlert("title", text, "Cancel", "Ok", NULL, width, B_WARNING_ALERT);
		EXPECT_EQ(alert->Go(new BInvoker(new BMessage(kMsgDismissed), win)), B_OK);
		Sync();
		return alert;
	}

	// Relies on the alert's view being its first child; gives null if that child is of another
	// type.
	static kit::AlertView* ViewOf(BAlert* alert)
	{
		return dynamic_cast<kit::AlertView*>(alert->ChildAt(0));
	}

	// In screen coordinates, for Click() and the injected mouse events. It locks the alert, so the
	// alert must still exist.
	static BPoint ButtonCentre(BAlert* alert, int32 index)
	{
		alert->Lock();
		const BRect frame = ViewOf(alert)->ButtonFrame(index);
		const BPoint centre = alert->ConvertToScreen(
			BPoint((frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2));
		alert->Unlock();
		return centre;
	}

	// The buttons reported so far in this test, oldest first. A report without a `which` shows up
	// as -2, which is neither a button nor the -1 of a close without a choice.
	std::vector<int32> Reported()
	{
		std::vector<int32> which;
		for (const BMessage& m : win->Received(kMsgDismissed)) {
			int32 index = -2;
			m.FindInt32("which", &index);
			which.push_back(index);
		}
		return which;
	}
};

TEST_F(Alert, KeepsItsTextAndButtons)
{
	// The missing middle label takes no place, so "C" becomes button 1 and index 2 is already out
	// of range.
	BAlert* alert = new BAlert("", "Line one\nLine two", "A", NULL, "C");
	EXPECT_STREQ(alert->Text(), "Line one\nLine two");
	ASSERT_EQ(alert->CountButtons(), 2);
	EXPECT_STREQ(alert->ButtonLabel(0), "A");
	EXPECT_STREQ(alert->ButtonLabel(1), "C");
	EXPECT_EQ(alert->ButtonLabel(2), nullptr);
	EXPECT_EQ(alert->ButtonLabel(-1), nullptr);
	EXPECT_EQ(alert->Type(), B_INFO_ALERT);
	// This alert was never shown, so no choice will delete it. Quit() does, and needs the lock.
	alert->Lock();
	alert->Quit();
}

TEST_F(Alert, OpensAtOnceAsADialogCentredOnTheScreen)
{
	BAlert* alert = Open();
	alert->Lock();
	EXPECT_FALSE(alert->IsHidden());
	const BRect frame = alert->Frame();
	auto* shown = dynamic_cast<host::headless::HeadlessWindow*>(kit::HostWindowOf(alert));
	alert->Unlock();
	// Asserted only after Unlock(): a failed ASSERT returns from the test at once and would leave
	// the alert locked.
	ASSERT_NE(shown, nullptr);
	EXPECT_EQ(shown->Kind(), host::WindowKind::Dialog);

	const BRect screen = host::Display::Get().ScreenFrame();
	// The margins may differ by one, since an odd remainder cannot be halved: 101 pixels split
	// into 50 and 51.
	EXPECT_LE(std::abs((frame.left - screen.left) - (screen.right - frame.right)), 1);
	EXPECT_LE(std::abs((frame.top - screen.top) - (screen.bottom - frame.bottom)), 1);
	EXPECT_TRUE(Reported().empty());
}

// Enter takes the last button, Escape the first, a click the one under it.
TEST_F(Alert, KeyOrClickChoosesAButtonAndTheAlertDeletesItself)
{
	struct Case
	{
		const char* name;
		std::function<void(BAlert*)> act;
		int32 which;
	};
	const Case cases[] = {
		{"enter", [this](BAlert*) { Key("\n"); }, 1},
		{"escape", [this](BAlert*) { Key("\x1b"); }, 0},
		{"click first", [this](BAlert* a) { Click(ButtonCentre(a, 0)); }, 0},
		{"click last", [this](BAlert* a) { Click(ButtonCentre(a, 1)); }, 1},
	};
	// Grows along with the reports, which add up over the cases: after the third it holds 1, 0, 0.
	std::vector<int32> expected;
	for (const Case& c : cases) {
		BAlert* alert = Open();
		// Taken while the alert lives. Afterwards the pointer dangles, but the messenger can still
		// be asked whether its target exists.
		BMessenger messenger(alert);
		ASSERT_TRUE(messenger.IsValid()) << c.name;
		c.act(alert);
		expected.push_back(c.which);
		EXPECT_EQ(Reported(), expected) << c.name;
		EXPECT_FALSE(messenger.IsValid()) << c.name << ": the alert is still there";
	}
}

TEST_F(Alert, ClickOutsideTheButtonsOrReleasedElsewhereChoosesNothing)
{
	BAlert* alert = Open();
	BMessenger messenger(alert);
	alert->Lock();
	const BPoint corner = alert->ConvertToScreen(BPoint(2, 2));
	alert->Unlock();
	Click(corner);

	// Pressed on a button, released away from it.
	host::headless::Inject(host::headless::MouseDown(ButtonCentre(alert, 1)));
	host::headless::Inject(host::headless::MouseMoved(corner, B_PRIMARY_MOUSE_BUTTON));
	host::headless::Inject(host::headless::MouseUp(corner));
	Sync();
	EXPECT_TRUE(Reported().empty());
	EXPECT_TRUE(messenger.IsValid());
	// Shows that the alert still answers after the stray clicks, and closes it before the test
	// ends.
	Key("\n");
	EXPECT_EQ(Reported(), std::vector<int32>{1});
}

TEST_F(Alert, AnyNumberMayBeOpen)
{
	BAlert* first = Open("first");
	BAlert* second = Open("second");
	BAlert* third = Open("third");
	BMessenger messengers[] = {BMessenger(first), BMessenger(second), BMessenger(third)};
	Click(ButtonCentre(third, 0));
	EXPECT_TRUE(messengers[0].IsValid());
	EXPECT_TRUE(messengers[1].IsValid());
	EXPECT_FALSE(messengers[2].IsValid());
	Click(ButtonCentre(second, 1));
	Click(ButtonCentre(first, 0));
	// In the order of the clicks, not of the opening: third, second, first.
	EXPECT_EQ(Reported(), (std::vector<int32>{0, 1, 0}));
	EXPECT_FALSE(messengers[0].IsValid());
	EXPECT_FALSE(messengers[1].IsValid());
}

// Keys go to the newest alert, and once it closes to the one opened before it.
TEST_F(Alert, KeyboardGoesToTheNewestAlertThenTheOneBelow)
{
	// A braced list is evaluated from left to right, so "third" is the newest alert.
	BAlert* alerts[] = {Open("first"), Open("second"), Open("third")};
	BMessenger messengers[] = {BMessenger(alerts[0]), BMessenger(alerts[1]), BMessenger(alerts[2])};
	for (int32 i = 2; i >= 0; i--) {
		EXPECT_EQ(host::headless::ActiveWindow(), alerts[i]) << "alert " << i;
		Key("\x1b");
		// With i = 2 the third alert has just closed and 0 and 1 remain; with i = 0 none does.
		for (int32 k = 0; k < 3; k++)
			EXPECT_EQ(messengers[k].IsValid(), k < i)
				<< "after Escape " << 3 - i << ", alert " << k;
	}
	EXPECT_EQ(host::headless::ActiveWindow(), win);
	EXPECT_EQ(Reported(), (std::vector<int32>{0, 0, 0}));
}

// A waiting Go() hears of the choice, and of a close without one (-1).
TEST_F(Alert, GoWithoutAnInvokerWaitsForTheChoice)
{
	struct Case
	{
		const char* name;
		std::function<void(BAlert*)> act;
		int32 which;
	};
	const Case cases[] = {
		{"click", [this](BAlert* a) { Click(ButtonCentre(a, 1)); }, 1},
		{"close request",
		 [](BAlert* a) { host::headless::Inject(a, host::headless::CloseRequest()); }, -1},
	};
	for (const Case& c : cases) {
		BAlert* alert = new BAlert("", "Sure?", "No", "Maybe", "Yes");
		// Without an invoker Go() blocks until the alert is dismissed, so it runs in a thread of
		// its own while this one plays the user.
		std::future<int32> asking = std::async(std::launch::async, [alert] { return alert->Go(); });
		// Go() shows the alert from the other thread: wait, boundedly, until it has.
		for (int32 tries = 0; tries < 5000 && host::headless::ActiveWindow() != alert; tries++)
			snooze(1000);
		Sync();
		c.act(alert);
		EXPECT_EQ(WaitBounded(asking, "the waiting Go's answer"), c.which) << c.name;
	}
}

// As usual: at least the usual width; from the label: just the label; from
// the widest: all alike. Buttons sit in a row with the last at the right.
TEST_F(Alert, ButtonWidths)
{
	// Measures both buttons of an alert that is never shown. The frames are copied out before
	// Quit() deletes the alert and its view.
	auto widths = [](button_width mode) {
		BAlert* alert = new BAlert("", "text", "Ok", "A much longer label", NULL, mode);
		kit::AlertView* view = ViewOf(alert);
		const BRect first = view->ButtonFrame(0);
		const BRect last = view->ButtonFrame(1);
		EXPECT_LT(first.right, last.left);
		EXPECT_LT(last.right, view->Bounds().right);
		alert->Lock();
		alert->Quit();
		// A BRect includes both its edges, so one from 0 to 74 has a Width() of 74 but covers 75
		// pixels.
		return std::make_pair(first.Width() + 1, last.Width() + 1);
	};
	const auto usual = widths(B_WIDTH_AS_USUAL);
	const auto label = widths(B_WIDTH_FROM_LABEL);
	const auto widest = widths(B_WIDTH_FROM_WIDEST);
	// Only "Ok" is short enough to be padded to the usual width. The longer label is wider than
	// that anyway, so its button is the same in all three modes, and from the widest "Ok" grows to
	// match it.
	EXPECT_GE(usual.first, 75);
	EXPECT_LT(label.first, usual.first);
	EXPECT_EQ(label.second, usual.second);
	EXPECT_EQ(widest.first, widest.second);
	EXPECT_EQ(widest.second, label.second);
}

TEST_F(Alert, GrowsWithItsLines)
{
	BAlert* one = new BAlert("", "one line", "Ok");
	// Three line breaks make four lines, the empty one included.
	BAlert* four = new BAlert("", "one\ntwo\n\nfour", "Ok");
	// The alert has its size from construction on, so the heights can be compared without showing
	// either one.
	const float oneHeight = one->Bounds().Height();
	const float fourHeight = four->Bounds().Height();
	EXPECT_GT(fourHeight, oneHeight);
	for (BAlert* alert : {one, four}) {
		alert->Lock();
		alert->Quit();
	}
}

} // namespace
