// Many threads at one window at once: senders posting numbered messages,
// presses on a slider whose tracking threads overlap, the host delivering
// input, and finally a quit while a drag is still held. Then the picker
// itself, set from several threads at once, must end up in step.
#include "ColorControl.h"
#include "ColorView.h"
#include "Notation.h"
#include "PickerFixture.h"

#include "host/headless/HeadlessHost.h"
#include "kernel/ThreadRegistry.h"

#include <Application.h>
#include <MenuItem.h>
#include <Message.h>
#include <TextControl.h>
#include <View.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <array>
#include <future>
#include <thread>
#include <vector>

using namespace host::headless;

namespace {

constexpr uint32 kMsgNumbered = 'numb';
constexpr uint32 kMsgReport = '_clr';
constexpr int32 kSenders = 4;
constexpr int32 kPerSender = 25000;
constexpr int32 kPresses = 1000;

// Written only in the window's thread; read under its lock or after the
// application has ended.
struct Tally
{
	std::array<int32, kSenders> next{};
	int32 numbered = 0;
	int32 outOfOrder = 0;
	int32 malformed = 0;
	int32 reports = 0;
	int32 reportsOutOfRange = 0;
};

class StressWindow : public BWindow
{
public:
	explicit StressWindow(Tally* tally)
		: BWindow(BRect(100, 100, 499, 199), "stress", B_TITLED_WINDOW, B_NOT_RESIZABLE),
		  fTally(tally)
	{
	}

	void MessageReceived(BMessage* message) override
	{
		if (message->what == kMsgNumbered) {
			CountNumbered(message);
			return;
		}
		if (message->what == kMsgReport) {
			int32 value = -1;
			message->FindInt32("be:value", &value);
			fTally->reports++;
			if (value < 0 || value > 255)
				fTally->reportsOutOfRange++;
			return;
		}
		BWindow::MessageReceived(message);
	}

private:
	void CountNumbered(BMessage* message)
	{
		int32 sender = -1;
		int32 number = -1;
		if (message->FindInt32("sender", &sender) != B_OK ||
			message->FindInt32("number", &number) != B_OK || sender < 0 || sender >= kSenders) {
			fTally->malformed++;
			return;
		}
		if (number != fTally->next[size_t(sender)])
			fTally->outOfOrder++;
		fTally->next[size_t(sender)] = number + 1;
		fTally->numbered++;
	}

	Tally* fTally;
};

int32 PostNumbered(BWindow* target, int32 sender)
{
	int32 failed = 0;
	for (int32 number = 0; number < kPerSender; number++) {
		BMessage message(kMsgNumbered);
		message.AddInt32("sender", sender);
		message.AddInt32("number", number);
		if (target->PostMessage(&message) != B_OK)
			failed++;
	}
	return failed;
}

// A small deterministic sequence, one per thread.
class Dice
{
public:
	explicit Dice(uint32 seed) : fState(seed) {}

	int32 Below(int32 range)
	{
		fState = fState * 1103515245u + 12345u;
		return int32((fState >> 16) % uint32(range));
	}

private:
	uint32 fState;
};

// What a tracking thread does on each pass, many times over.
void MoveSliders(SpyWindow* picker, uint32 seed)
{
	Dice dice(seed);
	for (int32 pass = 0; pass < 400; pass++) {
		if (!picker->Lock())
			return;
		ColorControl* slider = picker->slider[dice.Below(3)];
		slider->SetValue(dice.Below(256));
		slider->Invoke();
		picker->Unlock();
	}
}

// Drops anywhere on the window, some of them incomplete, and mode switches,
// valid or not, as other applications may send them.
void DropAndSwitch(SpyWindow* picker, uint32 seed)
{
	const BPoint targets[] = {{355, 45}, {100, 20}, {100, 70}, {20, 110}, {200, 90}};
	Dice dice(seed);
	for (int32 i = 0; i < 300; i++) {
		if (dice.Below(8) == 0) {
			BMessage mode(MSG_MODE);
			mode.AddInt32("index", dice.Below(5) - 1);
			picker->PostMessage(&mode);
			continue;
		}
		const uint8 bytes[4] = {uint8(dice.Below(256)), uint8(dice.Below(256)),
								uint8(dice.Below(256)), 255};
		BMessage drop(B_PASTE);
		drop.AddData("RGBColor", B_RGB_COLOR_TYPE, bytes, dice.Below(4) == 0 ? 3 : 4, true, 1);
		if (dice.Below(6) != 0)
			drop.AddPoint("_drop_point_", BPoint(200, 200) + targets[dice.Below(5)]);
		picker->PostMessage(&drop);
	}
}

class PickerUnderLoad : public PickerFixture
{
};

} // namespace

TEST(Stress, SendersDragsAndAQuitMidDragLoseNothing)
{
	Tally tally;
	std::promise<StressWindow*> built;
	std::thread appThread([&] {
		BApplication app("application/x-vnd.pxn-QuelvaStressTest");
		built.set_value(new StressWindow(&tally));
		app.Run();
	});
	StressWindow* win = built.get_future().get();
	ColorControl* slider = new ColorControl(BRect(10, 10, 310, 30), new BMessage(kMsgReport));
	BView* background = new BView(BRect(0, 0, 399, 99), "", B_FOLLOW_NONE, B_WILL_DRAW);
	ASSERT_TRUE(win->Lock());
	win->AddChild(background);
	background->AddChild(slider);
	win->Show();
	win->Unlock();
	Sync();

	// The slider sits at screen (110, 110); its columns start 2 to the right.
	const auto at = [](int32 x) { return BPoint(float(110 + x), 120); };
	std::vector<std::future<int32>> senders;
	for (int32 sender = 0; sender < kSenders; sender++)
		senders.push_back(std::async(std::launch::async, PostNumbered, win, sender));

	// Presses follow each other without waiting, so a tracking thread from
	// one press often still runs when the next begins.
	uint32 seed = 12345;
	const auto nextX = [&seed](int32 range) {
		seed = seed * 1103515245u + 12345u;
		return int32((seed >> 16) % uint32(range));
	};
	for (int32 press = 0; press < kPresses; press++) {
		Inject(MouseDown(at(nextX(260))));
		Inject(MouseMoved(at(nextX(600) - 170), B_PRIMARY_MOUSE_BUTTON));
		Inject(MouseUp(at(nextX(600) - 170)));
		if (press % 100 == 99)
			Sync();
	}
	for (auto& sender : senders)
		EXPECT_EQ(sender.get(), 0) << "posts refused";
	Sync();
	host::headless::WaitForThreadsPass();
	EXPECT_EQ(kit::CountLiveThreads(), 0);

	ASSERT_TRUE(win->Lock());
	EXPECT_EQ(tally.numbered, kSenders * kPerSender);
	EXPECT_EQ(tally.outOfOrder, 0);
	EXPECT_EQ(tally.malformed, 0);
	for (int32 next : tally.next)
		EXPECT_EQ(next, kPerSender);
	// Each press's tracking thread reports on its first pass.
	EXPECT_GE(tally.reports, kPresses);
	EXPECT_EQ(tally.reportsOutOfRange, 0);
	const int32 reportsBeforeQuit = tally.reports;
	win->Unlock();

	// Quit with the button still held: the tracking thread finds the window
	// gone and ends, and the application's loop returns.
	Inject(MouseDown(at(40)));
	Inject(MouseMoved(at(90), B_PRIMARY_MOUSE_BUTTON));
	Sync();
	EXPECT_GE(kit::CountLiveThreads(), 1);
	be_app->PostMessage(B_QUIT_REQUESTED);
	appThread.join();
	host::headless::WaitForThreadsPass();
	host::headless::WaitForThreadsPass();
	EXPECT_EQ(kit::CountLiveThreads(), 0);
	EXPECT_GT(tally.reports, reportsBeforeQuit);
	SetPointer(BPoint(0, 0), 0);
}

// Whatever order the reports, drops and switches came in, once they are all
// handled the color, the sliders, the fields, the preview and the menu agree.
TEST_F(PickerUnderLoad, SetFromManyThreadsItEndsInStep)
{
	Start();
	Sync();
	std::vector<std::thread> threads;
	for (uint32 seed : {1u, 2u})
		threads.emplace_back(MoveSliders, win, seed);
	for (uint32 seed : {3u, 4u})
		threads.emplace_back(DropAndSwitch, win, seed);
	for (std::thread& thread : threads)
		thread.join();
	host::headless::Sync();

	Locked([&] {
		ASSERT_GE(win->mode, MODE_FLOAT);
		ASSERT_LE(win->mode, MODE_INTEGER);
		const uint8 channels[3] = {win->color.red, win->color.green, win->color.blue};
		for (int32 i = 0; i < 3; i++) {
			EXPECT_EQ(win->slider[i]->Value(), channels[i]) << "slider " << i;
			EXPECT_STREQ(win->entry[i]->Text(), FormatChannel(channels[i], win->mode).String())
				<< "field " << i;
			EXPECT_EQ(win->modeItem[i]->IsMarked(), i == win->mode) << "mode item " << i;
		}
		const rgb_color shown = win->preview->ViewColor();
		EXPECT_EQ(shown.red, win->color.red);
		EXPECT_EQ(shown.green, win->color.green);
		EXPECT_EQ(shown.blue, win->color.blue);
	});
	const rgb_color pixel = host::headless::PixelAt(win, 355, 45);
	EXPECT_EQ(pixel.red, win->color.red);
	EXPECT_EQ(pixel.green, win->color.green);
	EXPECT_EQ(pixel.blue, win->color.blue);
}
