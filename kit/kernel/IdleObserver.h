#ifndef KIT_IDLE_OBSERVER_H
#define KIT_IDLE_OBSERVER_H

// Hears of the work in flight in the loopers and the polling threads, so a
// test host can wait until it is all done. Only the headless host installs
// one; without it each hook costs the program one atomic load.

#include <OS.h>
#include <SupportDefs.h>

#include <atomic>

namespace kit {

// Called from any thread, some calls with a looper's internal lock held: an
// observer locks no looper and calls back into no kit function.
class IdleObserver
{
public:
	// Messages became work (queued for a looper that runs or is about to),
	// or stopped being work (handled, or dropped with their looper).
	virtual void MessagesQueued(int64 count) = 0;
	virtual void MessagesDone(int64 count) = 0;

	// A thread of spawn_thread() entered snooze(), came out of it, ended.
	virtual void ThreadSnoozing(thread_id thread) = 0;
	virtual void ThreadAwake(thread_id thread) = 0;
	virtual void ThreadEnded(thread_id thread) = 0;

protected:
	~IdleObserver() = default;
};

inline std::atomic<IdleObserver*> sIdleObserver{nullptr};

inline IdleObserver* CurrentIdleObserver()
{
	return sIdleObserver.load(std::memory_order_acquire);
}

// Before the first looper or thread exists (a static initializer), once:
// counts begun without it would never balance.
void InstallIdleObserver(IdleObserver* observer);

} // namespace kit

#endif
