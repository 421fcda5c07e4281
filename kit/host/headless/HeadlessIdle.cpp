// What Sync() waits on: the messages in flight and the polling threads'
// passes, heard through the kit's idle observer, installed before main.

#include "HeadlessHost.h"

#include "kernel/IdleObserver.h"
#include "kernel/ThreadRegistry.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace host::headless {

namespace {

class IdleWatch : public kit::IdleObserver
{
public:
	void MessagesQueued(int64 count) override
	{
		std::lock_guard lock(fLock);
		fMessages += count;
	}

	// Waiters are woken once the lock is let go, so they need not block on it
	// at once; the watch is never destroyed.
	void MessagesDone(int64 count) override
	{
		{
			std::lock_guard lock(fLock);
			fMessages -= count;
			if (fMessages != 0)
				return;
		}
		fChanged.notify_all();
	}

	void ThreadSnoozing(thread_id thread) override
	{
		{
			std::lock_guard lock(fLock);
			Pass& pass = *PassOf(thread);
			pass.entries++;
			pass.snoozing = true;
		}
		fChanged.notify_all();
	}

	void ThreadAwake(thread_id thread) override
	{
		std::lock_guard lock(fLock);
		PassOf(thread)->snoozing = false;
	}

	void ThreadEnded(thread_id thread) override
	{
		{
			std::lock_guard lock(fLock);
			auto found = fPasses.find(thread);
			if (found == fPasses.end())
				return;
			found->second->ended = true;
			fPasses.erase(found);
		}
		fChanged.notify_all();
	}

	bool WaitForMessages(bigtime_t timeout)
	{
		std::unique_lock lock(fLock);
		auto idle = [this] { return fMessages == 0; };
		if (timeout < 0) {
			fChanged.wait(lock, idle);
			return true;
		}
		return fChanged.wait_for(lock, std::chrono::microseconds(timeout), idle);
	}

	void WaitForPasses()
	{
		struct Target
		{
			std::shared_ptr<Pass> pass;
			int64 entries;
		};
		std::unique_lock lock(fLock);
		// Under the lock, so a thread in the list cannot end unheard.
		std::vector<Target> targets;
		for (thread_id thread : kit::PollingThreads()) {
			std::shared_ptr<Pass>& pass = PassOf(thread);
			// A thread outside snooze may have looked at the world before this
			// call: it must go round once more.
			targets.push_back({pass, pass->entries + (pass->snoozing ? 1 : 2)});
		}
		for (const Target& target : targets) {
			fChanged.wait(
				lock, [&] { return target.pass->ended || target.pass->entries >= target.entries; });
		}
	}

private:
	struct Pass
	{
		int64 entries = 0;
		bool snoozing = false;
		bool ended = false;
	};

	// A thread is known from its first snooze, or from the first wait that
	// lists it.
	std::shared_ptr<Pass>& PassOf(thread_id thread)
	{
		std::shared_ptr<Pass>& pass = fPasses[thread];
		if (pass == NULL)
			pass = std::make_shared<Pass>();
		return pass;
	}

	std::mutex fLock;
	std::condition_variable fChanged;
	int64 fMessages = 0;
	std::map<thread_id, std::shared_ptr<Pass>> fPasses;
};

IdleWatch& Watch()
{
	// Never destroyed: threads may still snooze while the process exits.
	static IdleWatch* watch = new IdleWatch();
	return *watch;
}

struct Installer
{
	Installer() { kit::InstallIdleObserver(&Watch()); }
} sInstaller;

} // namespace

bool WaitForLoopers(bigtime_t timeout)
{
	return Watch().WaitForMessages(timeout);
}

void WaitForThreadsPass()
{
	Watch().WaitForPasses();
}

} // namespace host::headless
