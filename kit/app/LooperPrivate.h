#ifndef KIT_LOOPER_PRIVATE_H
#define KIT_LOOPER_PRIVATE_H

#include "kernel/IdleObserver.h"

#include <Looper.h>
#include <Message.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace kit {

constexpr bigtime_t kInfiniteTimeout = -1;

struct QueuedMessage
{
	std::unique_ptr<BMessage> message;
	BHandler* target = NULL; // NULL: the looper itself
};

// The part of a looper that outlives it: its lock and its queue. Whoever still
// holds one after the looper is gone sees `alive` false and gives up.
struct LooperState : std::enable_shared_from_this<LooperState>
{
	BLooper* looper = NULL;
	int32 token = 0;
	std::atomic<thread_id> thread{-1};

	std::mutex lock;
	std::condition_variable lockFreed;
	std::condition_variable queueChanged;
	bool alive = true; // false from the moment its deletion begins
	thread_id owner = -1;
	int32 count = 0;
	std::deque<QueuedMessage> queue;
	bool running = false; // its loop runs, or is sure to: its messages count as work
	bool quitting = false;
	// Posted to by the lock's owner: the loop is woken when the lock is let go.
	bool wakeOnUnlock = false;
};

// For the idle observer, when there is one.
inline void NoteMessagesQueued(int64 count)
{
	if (IdleObserver* observer = CurrentIdleObserver(); observer != NULL && count != 0)
		observer->MessagesQueued(count);
}

inline void NoteMessagesDone(int64 count)
{
	if (IdleObserver* observer = CurrentIdleObserver(); observer != NULL && count != 0)
		observer->MessagesDone(count);
}

// From now on what is queued counts as work, what is there already too.
void CountQueueAsWork(LooperState& state);

// B_OK, B_TIMED_OUT, or B_BAD_VALUE once the looper is gone.
status_t LockLooperState(LooperState& state, bigtime_t timeout);
// The same, for a caller that holds the state's mutex already.
status_t LockLooperStateHeld(LooperState& state, std::unique_lock<std::mutex>& lock,
							 bigtime_t timeout);
void UnlockLooperState(LooperState& state);
// For the loop's own thread after a dispatch: true, with the lock still held,
// when the looper is quitting.
bool UnlockLooperStateUnlessQuitting(LooperState& state);
status_t PostToLooperState(LooperState& state, QueuedMessage&& entry);

// The registry of live loopers.
std::shared_ptr<LooperState> RegisterLooper(BLooper* looper);
std::shared_ptr<LooperState> FindLooperState(const BLooper* looper);
std::shared_ptr<LooperState> FindLooperStateByToken(int32 token);
// Leaves the looper findable by address (so its deleting thread can still
// lock it) but fails everyone else from now on.
void RetireLooper(LooperState& state);
void ForgetLooper(const BLooper* looper);
// Calls `visit` under the registry's lock for each looper not being deleted,
// oldest first; `visit` must not lock loopers.
void ForEachLooper(const std::function<void(BLooper*)>& visit);

// Waits for the threads of loopers that are quitting or gone to end, so
// nothing of theirs still runs once the application's Run returns.
void JoinQuittingLoopers();
// Looper threads started and not yet ended.
int32 CountLoopThreads();

} // namespace kit

struct BLooper::Private
{
	explicit Private(int32 threadPriority) : priority(threadPriority) {}

	std::shared_ptr<kit::LooperState> state;
	int32 priority;
	std::vector<BHandler*> handlers;
	BMessage* current = NULL;

	bool HasHandler(const BHandler* handler) const;

	// Asks the loop to end after the current message; deletes nothing.
	static void RequestQuit(BLooper* looper);
	static int32 LoopThread(void* data);
	// Returns true when it stopped with the lock held, which it then is
	// because of the message whose dispatch asked to quit.
	static bool Loop(BLooper* looper);
	static void Dispatch(BLooper* looper, kit::QueuedMessage& entry);
	static void Destroy(BLooper* looper);
};

#endif
