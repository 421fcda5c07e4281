// BControl on the headless host: redraws only on changes, and what Invoke sends.

#include "KitFixture.h"

#include <Control.h>
#include <Handler.h>

#include <atomic>

namespace {

using kittest::KitFixture;

// Drives a BControl inside a window and watches it from two sides: how often it draws, and which
// messages its Invoke delivers. The fixture attaches one control whose model message carries an
// extra field, and changes to it run in the window's thread through InWindow. Results are then
// read from the draw counter, from the window's received messages or from a handler set as the
// target.
constexpr uint32 kMsgModel = 'modl';

class CountingControl : public BControl
{
public:
	CountingControl()
		: BControl(BRect(10, 10, 59, 29), "control", "label", new BMessage(kMsgModel),
				   B_FOLLOW_NONE, B_WILL_DRAW | B_NAVIGABLE)
	{
	}

	void Draw(BRect) override { draws++; }

	// Atomic because Draw runs in the window's thread while the test's thread reads the count.
	std::atomic<int32> draws = 0;
};

class RecordingHandler : public BHandler
{
public:
	// Stores a copy, so the test can inspect the message after its delivery has ended.
	void MessageReceived(BMessage* message) override { received.push_back(*message); }

	std::vector<BMessage> received;
};

class Control : public KitFixture
{
protected:
	void SetUp() override
	{
		KitFixture::SetUp();
		control = new CountingControl();
		// The extra field is added to the model itself, so finding it in a delivered message shows
		// that Invoke carries the model's own data along.
		control->Message()->AddInt32("kept", 7);
		InWindow([this] { win->AddChild(control); });
	}

	// How often the control drew while `work` ran in the window's thread.
	int32 DrawsDuring(std::function<void()> work)
	{
		// The difference is taken rather than the total, so the draws from attaching and from
		// earlier steps do not count. It relies on InWindow coming back after the work and its
		// redraw are done.
		const int32 before = control->draws;
		InWindow(std::move(work));
		return control->draws - before;
	}

	CountingControl* control = nullptr;
};

TEST_F(Control, SettersRedrawOnlyOnAChange)
{
	// A new control already has the value 0, so this is no change.
	EXPECT_EQ(DrawsDuring([this] { control->SetValue(0); }), 0);
	EXPECT_EQ(DrawsDuring([this] { control->SetValue(5); }), 1);
	EXPECT_EQ(control->Value(), 5);
	EXPECT_EQ(DrawsDuring([this] { control->SetValue(5); }), 0);

	EXPECT_EQ(DrawsDuring([this] { control->SetLabel("label"); }), 0);
	EXPECT_EQ(DrawsDuring([this] { control->SetLabel("other"); }), 1);
	EXPECT_STREQ(control->Label(), "other");

	EXPECT_EQ(DrawsDuring([this] { control->SetEnabled(true); }), 0);
	EXPECT_EQ(DrawsDuring([this] { control->SetEnabled(false); }), 1);
	EXPECT_FALSE(control->IsEnabled());
}

TEST_F(Control, FocusChangesRedraw)
{
	EXPECT_EQ(DrawsDuring([this] { control->MakeFocus(true); }), 1);
	EXPECT_TRUE(control->IsFocus());
	EXPECT_EQ(DrawsDuring([this] { control->MakeFocus(true); }), 0);
	EXPECT_EQ(DrawsDuring([this] { control->MakeFocus(false); }), 1);
	EXPECT_FALSE(control->IsFocus());
	EXPECT_EQ(DrawsDuring([this] { control->MakeFocus(false); }), 0);

	// A control that loses the focus to another view redraws too.
	CountingControl* other = new CountingControl();
	// Adding the second control and focusing the first happen before the measurement, which leaves
	// the lost focus as the one cause of a redraw.
	InWindow([&] {
		win->AddChild(other);
		control->MakeFocus(true);
	});
	EXPECT_EQ(DrawsDuring([&] { other->MakeFocus(true); }), 1);
	EXPECT_FALSE(control->IsFocus());
}

TEST_F(Control, InvokeSendsACopyToTheWindowWhenNoTargetIsSet)
{
	InWindow([this] {
		control->SetValue(42);
		control->Invoke();
	});
	std::vector<BMessage> got = win->Received(kMsgModel);
	ASSERT_EQ(got.size(), 1u);
	int64 when = 0;
	void* source = NULL;
	int32 value = 0;
	int32 kept = 0;
	EXPECT_EQ(got[0].FindInt64("when", &when), B_OK);
	EXPECT_GT(when, 0);
	EXPECT_EQ(got[0].FindPointer("source", &source), B_OK);
	// The field holds an untyped pointer, so the cast to BControl matters: it compares the address
	// of that base part, not of the derived object.
	EXPECT_EQ(source, static_cast<BControl*>(control));
	EXPECT_EQ(got[0].FindInt32("be:value", &value), B_OK);
	EXPECT_EQ(value, 42);
	EXPECT_EQ(got[0].FindInt32("kept", &kept), B_OK);
	EXPECT_EQ(kept, 7);

	// The model message itself is left as it was, so each invoke adds once.
	InWindow([this] { control->Invoke(); });
	got = win->Received(kMsgModel);
	ASSERT_EQ(got.size(), 2u);
	// Index 1 asks for a second value under the same name. Had the first Invoke written into the
	// model, this message would carry two.
	EXPECT_NE(got[1].FindInt32("be:value", 1, &value), B_OK);
	EXPECT_EQ(control->Message()->FindInt32("be:value", &value), B_NAME_NOT_FOUND);
}

TEST_F(Control, InvokeGoesToTheTargetWhenOneIsSet)
{
	RecordingHandler handler;
	InWindow([&] {
		win->AddHandler(&handler);
		control->SetTarget(&handler);
		control->Invoke();
	});
	// The handler is on the stack and must leave the window before it is destroyed. Removing it in
	// a separate step gives the message from Invoke its turn first.
	InWindow([&] { win->RemoveHandler(&handler); });
	ASSERT_EQ(handler.received.size(), 1u);
	EXPECT_EQ(handler.received[0].what, kMsgModel);
	EXPECT_TRUE(win->Received(kMsgModel).empty());
}

TEST_F(Control, InvokeWithoutAMessageOrAWindowFails)
{
	CountingControl loose;
	// The control has a message but was never attached, so there is nobody to send to. Once the
	// message is gone too, its absence is the error reported.
	EXPECT_EQ(loose.Invoke(), B_BAD_HANDLER);
	loose.SetMessage(NULL);
	EXPECT_EQ(loose.Invoke(), B_BAD_VALUE);
}

// Space and Enter invoke with the value unchanged; other keys do nothing.
TEST_F(Control, SpaceAndEnterInvoke)
{
	struct Case
	{
		const char* key;
		bool enabled;
		size_t invokes;
	};
	const Case cases[] = {
		{" ", true, 1},		   {"\n", true, 1}, {"a", true, 0},
		{"\xc3\xa9", true, 0}, {" ", false, 0}, {"\n", false, 0},
	};
	// The window's list keeps growing over the cases, so the expected size is a running sum: 1, 2,
	// and then 2 for the remaining four.
	size_t sent = 0;
	for (const Case& c : cases) {
		InWindow([&] {
			// State carries over from case to case, so each one sets enabled, value and focus
			// afresh.
			control->SetEnabled(c.enabled);
			control->SetValue(17);
			control->MakeFocus(true);
		});
		Key(c.key);
		sent += c.invokes;
		const std::vector<BMessage> got = win->Received(kMsgModel);
		// The cast to uint8 keeps a byte such as 0xc3 from printing as a negative number where
		// char is signed.
		ASSERT_EQ(got.size(), sent) << "key " << int(uint8(c.key[0]));
		EXPECT_EQ(control->Value(), 17);
		int32 value = -1;
		// Without an invoke, the last message would be one from an earlier case.
		if (c.invokes > 0) {
			EXPECT_EQ(got.back().FindInt32("be:value", &value), B_OK);
			EXPECT_EQ(value, 17);
		}
	}
}

TEST_F(Control, TakesItsParentsViewColorWhenAttached)
{
	const rgb_color panel = {12, 34, 56, 255};
	BView* parent = new BView(BRect(0, 100, 99, 149), "parent", B_FOLLOW_NONE, B_WILL_DRAW);
	parent->SetViewColor(panel);
	CountingControl* child = new CountingControl();
	InWindow([&] {
		// The parent joins the window first, so adding the child attaches it under a parent that
		// already has its color.
		win->AddChild(parent);
		parent->AddChild(child);
	});
	EXPECT_EQ(child->ViewColor(), panel);
	EXPECT_EQ(child->LowColor(), panel);
}

} // namespace
