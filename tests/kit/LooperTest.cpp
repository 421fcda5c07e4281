#include "host/headless/HeadlessHost.h"

#include <Application.h>
#include <Looper.h>
#include <Message.h>
#include <OS.h>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr uint32 kMsgNumbered = 'numb';
constexpr uint32 kMsgHold = 'hold';

// Records the numbers it is sent; a 'hold' message keeps the loop busy until released.
class RecordingLooper : public BLooper
{
public:
	void MessageReceived(BMessage* message) override
	{
		if (message->what == kMsgHold) {
			std::unique_lock lock(fGate);
			fHolding = true;
			fChanged.notify_all();
			fChanged.wait(lock, [this] { return fReleased; });
			return;
		}
		int32 number = -1;
		message->FindInt32("n", &number);
		std::lock_guard lock(fGate);
		fSeen.push_back(number);
		fChanged.notify_all();
	}

	bool WaitFor(size_t count)
	{
		std::unique_lock lock(fGate);
		return fChanged.wait_for(lock, std::chrono::seconds(10),
								 [&] { return fSeen.size() >= count; });
	}

	bool WaitUntilHolding()
	{
		std::unique_lock lock(fGate);
		return fChanged.wait_for(lock, std::chrono::seconds(10), [this] { return fHolding; });
	}

	void Release()
	{
		std::lock_guard lock(fGate);
		fReleased = true;
		fChanged.notify_all();
	}

	std::vector<int32> Seen()
	{
		std::lock_guard lock(fGate);
		return fSeen;
	}

private:
	std::mutex fGate;
	std::condition_variable fChanged;
	std::vector<int32> fSeen;
	bool fHolding = false;
	bool fReleased = false;
};

void PostNumber(BLooper* looper, int32 number)
{
	BMessage message(kMsgNumbered);
	message.AddInt32("n", number);
	ASSERT_EQ(looper->PostMessage(&message), B_OK);
}

void QuitLocked(BLooper* looper)
{
	ASSERT_TRUE(looper->Lock());
	looper->Quit();
}

// Passes each numbered message on to the next looper.
class RelayApplication : public BApplication
{
public:
	RelayApplication() : BApplication("application/x-vnd.pxn-QuelvaLooperTests") {}

	void MessageReceived(BMessage* message) override
	{
		if (message->what == kMsgNumbered && next != NULL)
			next->PostMessage(message);
		else
			BApplication::MessageReceived(message);
	}

	BLooper* next = NULL;
};

} // namespace

TEST(Looper, MessagesPostedBeforeTheLoopRunsAreHandledInOrder)
{
	RecordingLooper* looper = new RecordingLooper();
	for (int32 i = 0; i < 50; i++)
		PostNumber(looper, i);
	looper->Run();
	ASSERT_TRUE(looper->WaitFor(50));

	std::vector<int32> expected;
	for (int32 i = 0; i < 50; i++)
		expected.push_back(i);
	EXPECT_EQ(looper->Seen(), expected);
	QuitLocked(looper);
}

TEST(Looper, LockWaitsForTheDispatchingThread)
{
	RecordingLooper* looper = new RecordingLooper();
	looper->Run();
	looper->PostMessage(kMsgHold);
	ASSERT_TRUE(looper->WaitUntilHolding());

	std::atomic<bool> locked = false;
	std::thread other([&] {
		if (looper->Lock()) {
			locked = true;
			looper->Unlock();
		}
	});
	EXPECT_EQ(looper->LockWithTimeout(20000), B_TIMED_OUT);
	EXPECT_FALSE(locked);
	looper->Release();
	other.join();
	EXPECT_TRUE(locked);
	QuitLocked(looper);
}

// The loop hears of a message its lock's holder posts only when the lock is
// let go (the last of nested locks); nothing may be lost on the way, also
// when others post meanwhile without the lock.
TEST(Looper, MessagesPostedUnderTheLockAreHandledOnceItIsLetGo)
{
	RecordingLooper* looper = new RecordingLooper();
	looper->Run();
	int32 next = 0;
	for (int round = 0; round < 200; round++) {
		ASSERT_TRUE(looper->Lock());
		ASSERT_TRUE(looper->Lock());
		PostNumber(looper, next++);
		if (round % 2 == 1)
			std::thread([&] { PostNumber(looper, next++); }).join();
		looper->Unlock();
		if (round % 3 == 0)
			PostNumber(looper, next++);
		looper->Unlock();
		ASSERT_TRUE(looper->WaitFor(size_t(next))) << "round " << round;
	}
	std::vector<int32> expected;
	for (int32 i = 0; i < next; i++)
		expected.push_back(i);
	EXPECT_EQ(looper->Seen(), expected);
	QuitLocked(looper);
}

TEST(Looper, LockingADeletedLooperFails)
{
	RecordingLooper* looper = new RecordingLooper();
	looper->Run();
	QuitLocked(looper);
	// The looper's memory is gone; the registry must answer without touching it.
	for (int i = 0; i < 100 && looper->Lock(); i++) {
		looper->Unlock();
		snooze(10000);
	}
	EXPECT_FALSE(looper->Lock());
}

TEST(Looper, SendersKeepTheirOrderWhenPostingAtOnce)
{
	constexpr int32 kSenders = 4;
	constexpr int32 kEach = 500;
	RecordingLooper* looper = new RecordingLooper();
	looper->Run();
	std::vector<std::thread> senders;
	for (int32 s = 0; s < kSenders; s++) {
		senders.emplace_back([looper, s] {
			for (int32 i = 0; i < kEach; i++)
				PostNumber(looper, s * kEach + i);
		});
	}
	for (std::thread& sender : senders)
		sender.join();
	ASSERT_TRUE(looper->WaitFor(kSenders * kEach));

	std::vector<int32> last(kSenders, -1);
	for (int32 number : looper->Seen()) {
		const int32 sender = number / kEach;
		EXPECT_GT(number, last[sender]);
		last[sender] = number;
	}
	QuitLocked(looper);
}

// The test host's wait sees a message as work from its posting until it is
// handled, also while it passes from one looper to the next, but not in the
// queue of a looper nobody runs.
TEST(Looper, WaitingForTheLoopersCoversMessagesInFlight)
{
	using host::headless::WaitForLoopers;
	RecordingLooper* idle = new RecordingLooper();
	PostNumber(idle, 1);
	EXPECT_TRUE(WaitForLoopers(0)) << "a looper that was never run";

	RecordingLooper* last = new RecordingLooper();
	last->Run();
	std::promise<void> built;
	std::promise<void> go;
	std::thread main([&] {
		RelayApplication app;
		app.next = last;
		built.set_value();
		go.get_future().wait();
		app.Run();
	});
	built.get_future().wait();
	// The application's loop has not started: what it was sent still counts.
	PostNumber(be_app, 2);
	EXPECT_FALSE(WaitForLoopers(0)) << "sent to the application before it runs";
	go.set_value();
	EXPECT_TRUE(WaitForLoopers());
	EXPECT_EQ(last->Seen(), std::vector<int32>{2});

	PostNumber(last, 3);
	BMessage hold(kMsgHold);
	last->PostMessage(&hold);
	ASSERT_TRUE(last->WaitUntilHolding());
	EXPECT_FALSE(WaitForLoopers(0)) << "one in hand";
	last->Release();
	EXPECT_TRUE(WaitForLoopers());
	EXPECT_EQ(last->Seen(), (std::vector<int32>{2, 3}));

	be_app->PostMessage(B_QUIT_REQUESTED);
	main.join();
	QuitLocked(last);
	QuitLocked(idle);
}
