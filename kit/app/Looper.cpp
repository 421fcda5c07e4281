// BLooper: a thread, a FIFO queue and one recursive lock. The lock and the
// queue live in a shared state that outlives the looper, so a thread that
// reaches for a deleted looper fails instead of touching freed memory.

#include "app/LooperPrivate.h"
#include "kernel/ThreadRegistry.h"

#include <algorithm>

using kit::LooperState;
using kit::QueuedMessage;

namespace {

// Every looper thread that has not ended yet, with the state it serves.
// Never deleted: a looper's thread may end after exit() has begun.
std::mutex& sLoopThreadsLock = *new std::mutex;
auto& sLoopThreads = *new std::vector<std::pair<thread_id, std::shared_ptr<LooperState>>>;

// Called by the ending thread itself. Finding no entry is fine: JoinQuittingLoopers() may have
// taken the list.
void ForgetLoopThread(thread_id thread)
{
	std::lock_guard lock(sLoopThreadsLock);
	std::erase_if(sLoopThreads, [&](const auto& entry) { return entry.first == thread; });
}

} // namespace

int32 kit::CountLoopThreads()
{
	std::lock_guard lock(sLoopThreadsLock);
	return int32(sLoopThreads.size());
}

// Takes the list out first and waits without holding sLoopThreadsLock, because each ending thread
// needs that lock in ForgetLoopThread() and would otherwise never finish. Loopers that are not
// quitting are put back instead of waited for.
void kit::JoinQuittingLoopers()
{
	std::vector<std::pair<thread_id, std::shared_ptr<LooperState>>> threads;
	{
		std::lock_guard lock(sLoopThreadsLock);
		threads.swap(sLoopThreads);
	}
	std::vector<std::pair<thread_id, std::shared_ptr<LooperState>>> running;
	for (auto& [thread, state] : threads) {
		bool ending;
		{
			std::lock_guard lock(state->lock);
			ending = state->quitting || !state->alive;
		}
		if (ending)
			wait_for_thread(thread, NULL);
		else
			running.emplace_back(thread, std::move(state));
	}
	std::lock_guard lock(sLoopThreadsLock);
	sLoopThreads.insert(sLoopThreads.end(), running.begin(), running.end());
}

bool BLooper::Private::HasHandler(const BHandler* handler) const
{
	return std::find(handlers.begin(), handlers.end(), handler) != handlers.end();
}

// Only raises the flag and wakes the loop. Messages still queued are not handled.
void BLooper::Private::RequestQuit(BLooper* looper)
{
	LooperState& state = *looper->fPrivate->state;
	std::lock_guard lock(state.lock);
	state.quitting = true;
	state.queueChanged.notify_all();
}

int32 BLooper::Private::LoopThread(void* data)
{
	BLooper* looper = static_cast<BLooper*>(data);
	// A reference of its own: the state is needed after the looper has been deleted.
	std::shared_ptr<LooperState> state = looper->fPrivate->state;
	bool carried = Loop(looper);
	// Deleted with the lock held, so no other thread gets at a half-destroyed looper.
	if (!carried)
		kit::LockLooperState(*state, kit::kInfiniteTimeout);
	Destroy(looper);
	// The message that ended the loop counts as work until the looper is gone.
	if (carried)
		kit::NoteMessagesDone(1);
	ForgetLoopThread(find_thread(NULL));
	return B_OK;
}

bool BLooper::Private::Loop(BLooper* looper)
{
	LooperState& state = *looper->fPrivate->state;
	for (;;) {
		QueuedMessage entry;
		bool quitting;
		// One hold of the mutex takes the message and the looper's lock.
		{
			std::unique_lock lock(state.lock);
			state.queueChanged.wait(lock, [&] { return state.quitting || !state.queue.empty(); });
			if (state.quitting)
				return false;
			entry = std::move(state.queue.front());
			state.queue.pop_front();
			kit::LockLooperStateHeld(state, lock, kit::kInfiniteTimeout);
			// Quit() from another thread may have come while this one waited for the lock.
			quitting = state.quitting;
		}
		if (!quitting)
			Dispatch(looper, entry);
		if (kit::UnlockLooperStateUnlessQuitting(state))
			return true;
		kit::NoteMessagesDone(1);
	}
}

void BLooper::Private::Dispatch(BLooper* looper, QueuedMessage& entry)
{
	Private& self = *looper->fPrivate;
	BHandler* handler = entry.target ? entry.target : looper;
	// The target may have left the looper (or been deleted) while the message waited.
	if (!self.HasHandler(handler))
		return;
	// Kept and restored in case a dispatch runs inside another.
	BMessage* previous = self.current;
	self.current = entry.message.get();
	looper->DispatchMessage(entry.message.get(), handler);
	if (self.current == NULL)
		entry.message.release(); // DetachCurrentMessage() handed it on
	self.current = previous;
}

void BLooper::Private::Destroy(BLooper* looper)
{
	// Done here so that it comes before any subclass destructor. The call in ~BLooper() covers
	// loopers deleted directly.
	kit::RetireLooper(*looper->fPrivate->state);
	delete looper;
}

BLooper::BLooper(const char* name, int32 priority, int32 /*portCapacity*/)
	: BHandler(name), fPrivate(std::make_unique<Private>(priority))
{
	fPrivate->state = kit::RegisterLooper(this);
	// The looper is its own first handler, so CountHandlers() starts at 1.
	AddHandler(this);
}

BLooper::~BLooper()
{
	kit::RetireLooper(*fPrivate->state);
	kit::ForgetLooper(this);
	// Handlers are detached, not deleted. The looper is in this list too, which keeps ~BHandler()
	// from calling RemoveHandler() on it.
	for (BHandler* handler : fPrivate->handlers) {
		handler->fLooper = NULL;
		if (handler->fNextHandler == this)
			handler->fNextHandler = NULL;
	}
}

status_t BLooper::PostMessage(uint32 command)
{
	return PostMessage(command, this);
}

status_t BLooper::PostMessage(BMessage* message)
{
	return PostMessage(message, this);
}

status_t BLooper::PostMessage(uint32 command, BHandler* handler, BHandler* replyTo)
{
	BMessage message(command);
	return PostMessage(&message, handler, replyTo);
}

// Queues a copy, so the caller keeps its message and may reuse or free it at once. A NULL handler
// means the looper itself; a handler of another looper is refused.
status_t BLooper::PostMessage(BMessage* message, BHandler* handler, BHandler* /*replyTo*/)
{
	if (message == NULL)
		return B_BAD_VALUE;
	if (handler != NULL && handler->Looper() != this)
		return B_MISMATCHED_VALUES;
	QueuedMessage entry;
	entry.message = std::make_unique<BMessage>(*message);
	entry.target = handler;
	return kit::PostToLooperState(*fPrivate->state, std::move(entry));
}

void BLooper::DispatchMessage(BMessage* message, BHandler* handler)
{
	// Only a quit request aimed at the looper itself ends it; one aimed at another handler is
	// delivered like any message.
	if (message->what == B_QUIT_REQUESTED && handler == this) {
		if (QuitRequested())
			Quit();
		return;
	}
	handler->MessageReceived(message);
}

void BLooper::MessageReceived(BMessage* message)
{
	BHandler::MessageReceived(message);
}

BMessage* BLooper::CurrentMessage() const
{
	return fPrivate->current;
}

// The caller now owns the message. The NULL left behind tells Dispatch() not to delete it.
BMessage* BLooper::DetachCurrentMessage()
{
	BMessage* message = fPrivate->current;
	fPrivate->current = NULL;
	return message;
}

void BLooper::AddHandler(BHandler* handler)
{
	if (handler == NULL || handler->fLooper == this)
		return;
	// A handler belongs to one looper at a time, so it leaves the old one first.
	if (handler->fLooper != NULL)
		handler->fLooper->RemoveHandler(handler);
	handler->fLooper = this;
	fPrivate->handlers.push_back(handler);
	// A looper is its own last handler; others fall back to it unless told otherwise.
	if (handler != this && handler->fNextHandler == NULL)
		handler->fNextHandler = this;
}

bool BLooper::RemoveHandler(BHandler* handler)
{
	if (handler == NULL || handler == this || handler->fLooper != this)
		return false;
	std::erase(fPrivate->handlers, handler);
	handler->fLooper = NULL;
	if (handler->fNextHandler == this)
		handler->fNextHandler = NULL;
	return true;
}

int32 BLooper::CountHandlers() const
{
	return int32(fPrivate->handlers.size());
}

thread_id BLooper::Run()
{
	LooperState& state = *fPrivate->state;
	if (state.thread >= 0)
		return B_ALREADY_RUNNING;
	// A spawned thread does not run until resumed, so the id, the thread list and the work count
	// are all set before the loop starts.
	thread_id thread = spawn_thread(Private::LoopThread, Name(), fPrivate->priority, this);
	if (thread < 0)
		return thread;
	kit::MarkLooperThread(thread);
	state.thread = thread;
	{
		std::lock_guard lock(sLoopThreadsLock);
		sLoopThreads.emplace_back(thread, fPrivate->state);
	}
	kit::CountQueueAsWork(state);
	status_t status = resume_thread(thread);
	return status == B_OK ? thread : status;
}

// Unlike LoopThread(), this does not delete the looper; it returns once the loop has quit.
void BLooper::RunInCallingThread()
{
	LooperState& state = *fPrivate->state;
	state.thread = find_thread(NULL);
	kit::CountQueueAsWork(state);
	if (Private::Loop(this)) {
		kit::UnlockLooperState(state);
		kit::NoteMessagesDone(1);
	}
	// Nothing handles what is still queued, so it no longer counts as work.
	std::lock_guard lock(state.lock);
	// With three messages left over, three are noted as done. Count and clear happen under one
	// lock, so none is posted in between.
	if (state.running)
		kit::NoteMessagesDone(int64(state.queue.size()));
	state.running = false;
	state.queue.clear();
}

// From the looper's own thread this only asks the loop to stop, and the current message is
// finished first. A looper that was never run is deleted at once. From any other thread the call
// blocks until the loop's thread has deleted the looper, so it must not be used afterwards.
void BLooper::Quit()
{
	LooperState& state = *fPrivate->state;
	thread_id thread = state.thread;
	if (thread == find_thread(NULL)) {
		Private::RequestQuit(this);
		return;
	}
	if (!IsLocked() && !Lock())
		return;
	if (thread < 0) {
		Private::Destroy(this);
		return;
	}
	// The loop's thread deletes the looper; it needs the lock for that.
	{
		std::lock_guard lock(state.lock);
		state.quitting = true;
		// Gives the lock up completely, however often the caller had nested it: a count of 3 goes
		// straight to 0. A single Unlock() would leave the loop's thread waiting forever.
		state.owner = -1;
		state.count = 0;
		state.lockFreed.notify_all();
		state.queueChanged.notify_all();
	}
	wait_for_thread(thread, NULL);
}

bool BLooper::QuitRequested()
{
	return true;
}

bool BLooper::Lock()
{
	// Looks the pointer up before using any member, so this fails for a looper that is already
	// gone. The shared pointer keeps the state alive during the wait.
	std::shared_ptr<LooperState> state = kit::FindLooperState(this);
	return state != NULL && kit::LockLooperState(*state, kit::kInfiniteTimeout) == B_OK;
}

void BLooper::Unlock()
{
	kit::UnlockLooperState(*fPrivate->state);
}

bool BLooper::IsLocked() const
{
	LooperState& state = *fPrivate->state;
	std::lock_guard lock(state.lock);
	return state.owner == find_thread(NULL);
}

status_t BLooper::LockWithTimeout(bigtime_t timeout)
{
	std::shared_ptr<LooperState> state = kit::FindLooperState(this);
	if (state == NULL)
		return B_BAD_VALUE;
	// A negative timeout becomes 0.
	return kit::LockLooperState(*state, std::max<bigtime_t>(timeout, 0));
}

thread_id BLooper::LockingThread() const
{
	LooperState& state = *fPrivate->state;
	std::lock_guard lock(state.lock);
	return state.owner;
}

int32 BLooper::CountLocks() const
{
	LooperState& state = *fPrivate->state;
	std::lock_guard lock(state.lock);
	return state.owner < 0 ? 0 : state.count;
}

thread_id BLooper::Thread() const
{
	return fPrivate->state->thread;
}

bool BLooper::IsRunning() const
{
	return fPrivate->state->thread >= 0;
}

// NULL when no registered looper runs in that thread.
BLooper* BLooper::LooperForThread(thread_id thread)
{
	BLooper* found = NULL;
	kit::ForEachLooper([&](BLooper* looper) {
		if (looper->fPrivate->state->thread == thread)
			found = looper;
	});
	return found;
}
