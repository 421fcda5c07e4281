// The registry of live loopers, and the lock and queue each one shares with
// whoever still refers to it. Loopers are found by address (BLooper::Lock) or
// by a token that is never reused (BMessenger).

#include "app/LooperPrivate.h"

#include <chrono>
#include <map>

namespace {

struct Registry
{
	std::mutex lock;
	std::map<const BLooper*, std::shared_ptr<kit::LooperState>> byAddress;
	// Ordered by token, which is creation order.
	std::map<int32, std::shared_ptr<kit::LooperState>> byToken;
};

// Never deleted: threads the kit does not join (a slider's tracking thread)
// may still look loopers up after exit() has run the static destructors.
Registry& sRegistry = *new Registry;
std::mutex& sLock = sRegistry.lock;
std::map<const BLooper*, std::shared_ptr<kit::LooperState>>& sByAddress = sRegistry.byAddress;
std::map<int32, std::shared_ptr<kit::LooperState>>& sByToken = sRegistry.byToken;
int32 sNextToken = 1;

} // namespace

status_t kit::LockLooperState(LooperState& state, bigtime_t timeout)
{
	std::unique_lock lock(state.lock);
	return LockLooperStateHeld(state, lock, timeout);
}

status_t kit::LockLooperStateHeld(LooperState& state, std::unique_lock<std::mutex>& lock,
								  bigtime_t timeout)
{
	thread_id self = find_thread(NULL);
	// The thread deleting a looper may still lock it while its destructors run.
	if (state.owner == self) {
		state.count++;
		return B_OK;
	}
	auto free = [&] { return !state.alive || state.owner < 0; };
	// Callers pass huge values for "forever"; the clock would overflow on them.
	constexpr bigtime_t kLongestWait = bigtime_t(1) << 40;
	if (timeout < 0 || timeout > kLongestWait)
		state.lockFreed.wait(lock, free);
	else if (!state.lockFreed.wait_for(lock, std::chrono::microseconds(timeout), free))
		return B_TIMED_OUT;
	if (!state.alive)
		return B_BAD_VALUE;
	state.owner = self;
	state.count = 1;
	return B_OK;
}

namespace {

// With the state's mutex held: true when the caller's last hold is let go,
// and the waiters are then to be woken once the mutex is let go too.
bool ReleaseHeld(kit::LooperState& state, bool* wakeLoop)
{
	if (state.owner != find_thread(NULL) || --state.count > 0)
		return false;
	state.owner = -1;
	*wakeLoop = state.wakeOnUnlock;
	state.wakeOnUnlock = false;
	return true;
}

// After the mutex is let go, so waiters need not wait for it; by then the
// looper may be gone, its state not (the caller keeps it).
void WakeAfterRelease(kit::LooperState& state, bool wakeLoop)
{
	if (wakeLoop)
		state.queueChanged.notify_one();
	state.lockFreed.notify_one();
}

} // namespace

void kit::UnlockLooperState(LooperState& state)
{
	std::shared_ptr<LooperState> keep = state.shared_from_this();
	bool wakeLoop = false;
	{
		std::lock_guard lock(state.lock);
		if (!ReleaseHeld(state, &wakeLoop))
			return;
	}
	WakeAfterRelease(state, wakeLoop);
}

bool kit::UnlockLooperStateUnlessQuitting(LooperState& state)
{
	std::shared_ptr<LooperState> keep = state.shared_from_this();
	bool wakeLoop = false;
	{
		std::lock_guard lock(state.lock);
		if (state.quitting)
			return true;
		if (!ReleaseHeld(state, &wakeLoop))
			return false;
	}
	WakeAfterRelease(state, wakeLoop);
	return false;
}

status_t kit::PostToLooperState(LooperState& state, QueuedMessage&& entry)
{
	std::shared_ptr<LooperState> keep = state.shared_from_this();
	{
		std::lock_guard lock(state.lock);
		if (!state.alive)
			return B_BAD_VALUE;
		state.queue.push_back(std::move(entry));
		if (state.running)
			NoteMessagesQueued(1);
		// Woken now, the loop would only wait for the lock the poster holds.
		if (state.owner == find_thread(NULL)) {
			state.wakeOnUnlock = true;
			return B_OK;
		}
	}
	state.queueChanged.notify_one();
	return B_OK;
}

void kit::CountQueueAsWork(LooperState& state)
{
	std::lock_guard lock(state.lock);
	if (state.running || !state.alive)
		return;
	state.running = true;
	NoteMessagesQueued(int64(state.queue.size()));
}

std::shared_ptr<kit::LooperState> kit::RegisterLooper(BLooper* looper)
{
	auto state = std::make_shared<LooperState>();
	state->looper = looper;
	std::lock_guard lock(sLock);
	state->token = sNextToken++;
	sByAddress[looper] = state;
	sByToken[state->token] = state;
	return state;
}

std::shared_ptr<kit::LooperState> kit::FindLooperState(const BLooper* looper)
{
	std::lock_guard lock(sLock);
	auto found = sByAddress.find(looper);
	return found == sByAddress.end() ? NULL : found->second;
}

std::shared_ptr<kit::LooperState> kit::FindLooperStateByToken(int32 token)
{
	std::lock_guard lock(sLock);
	auto found = sByToken.find(token);
	return found == sByToken.end() ? NULL : found->second;
}

void kit::RetireLooper(LooperState& state)
{
	{
		std::lock_guard lock(sLock);
		sByToken.erase(state.token);
	}
	std::deque<QueuedMessage> dropped;
	{
		std::lock_guard lock(state.lock);
		if (!state.alive)
			return;
		state.alive = false;
		dropped.swap(state.queue);
		if (state.running)
			NoteMessagesDone(int64(dropped.size()));
		state.running = false;
		state.lockFreed.notify_all();
		state.queueChanged.notify_all();
	}
}

void kit::ForgetLooper(const BLooper* looper)
{
	std::lock_guard lock(sLock);
	sByAddress.erase(looper);
}

void kit::ForEachLooper(const std::function<void(BLooper*)>& visit)
{
	std::lock_guard lock(sLock);
	for (const auto& [token, state] : sByToken)
		visit(state->looper);
}
