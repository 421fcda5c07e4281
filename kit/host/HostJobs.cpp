// The host thread's job queue.
#include "host/HostJobs.h"

#include "support/KitAssert.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace host {

// Hands closures from other threads to one thread through a mutex-guarded deque, with an eventfd
// as the wake-up. Post queues a job and then writes the descriptor; the running thread clears it
// with TakeWake and empties the deque in RunQueued. RequestStop only makes WhatNext answer kStop,
// while Stop discards the queue and releases callers blocked in Call.
HostJobs::HostJobs() : fWakeFd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

HostJobs::~HostJobs()
{
	if (fWakeFd >= 0)
		close(fWakeFd);
}

void HostJobs::Post(std::function<void()> job)
{
	{
		std::lock_guard lock(fLock);
		if (fStopped)
			return;
		fQueue.push_back(std::move(job));
	}
	uint64_t one = 1;
	while (write(fWakeFd, &one, sizeof(one)) < 0 && errno == EINTR) {
	}
}

void HostJobs::Call(std::function<void()> job)
{
	// Queued from the host thread, the job would wait for the very thread that is waiting for it.
	if (std::this_thread::get_id() == fThread) {
		job();
		return;
	}
	bool done = false;
	Post([&] {
		job();
		std::lock_guard lock(fLock);
		done = true;
		fDone.notify_all();
	});
	std::unique_lock lock(fLock);
	fDone.wait(lock, [&] { return done || fStopped; });
}

void HostJobs::TakeWake()
{
	KIT_ASSERT(OnThread() && "host thread only");
	uint64_t count;
	// One read zeroes the counter, so three posts may cost a single wake-up.
	while (read(fWakeFd, &count, sizeof(count)) < 0 && errno == EINTR) {
	}
}

bool HostJobs::OnThread() const
{
	// Read once, so both comparisons see the same id even if Stop clears it meanwhile.
	const std::thread::id runner = fThread;
	return runner == std::thread::id() || runner == std::this_thread::get_id();
}

void HostJobs::RunQueued()
{
	KIT_ASSERT(OnThread() && "host thread only");
	std::unique_lock lock(fLock);
	// Most wake-ups bring no job, and even an empty deque allocates.
	if (fQueue.empty())
		return;
	std::deque<std::function<void()>> jobs;
	// Jobs run unlocked because they may Post, which takes the same mutex; what they add waits for
	// the next RunQueued.
	jobs.swap(fQueue);
	lock.unlock();
	for (std::function<void()>& job : jobs)
		job();
}

HostJobs::Next HostJobs::WhatNext()
{
	KIT_ASSERT(OnThread() && "host thread only");
	std::lock_guard lock(fLock);
	if (fStopping)
		return Next::kStop;
	return fQueue.empty() ? Next::kWait : Next::kRun;
}

void HostJobs::RequestStop()
{
	std::lock_guard lock(fLock);
	fStopping = true;
}

void HostJobs::Stop()
{
	std::lock_guard lock(fLock);
	fStopped = true;
	fThread = std::thread::id();
	fQueue.clear();
	fDone.notify_all();
}

bool HostJobs::Stopped()
{
	std::lock_guard lock(fLock);
	return fStopped;
}

} // namespace host
