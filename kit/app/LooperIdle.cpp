/*
 * Keeps one process-wide count of unfinished messages under a mutex, and lets threads sleep on a
 * condition variable until that count is back at zero.
 */
#include "app/LooperIdle.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

std::mutex sLock;
std::condition_variable sIdle;
int64 sPending = 0;

} // namespace

void kit::WaitForIdleLoopers()
{
	std::unique_lock lock(sLock);
	sIdle.wait(lock, [] { return sPending == 0; });
}

bool kit::WaitForIdleLoopers(bigtime_t timeout)
{
	std::unique_lock lock(sLock);
	return sIdle.wait_for(lock, std::chrono::microseconds(timeout), [] { return sPending == 0; });
}

void kit::AddPendingMessages(int64 count)
{
	std::lock_guard lock(sLock);
	sPending += count;
}

void kit::FinishPendingMessages(int64 count)
{
	if (count == 0)
		return;
	std::lock_guard lock(sLock);
	sPending -= count;
	// Waiters test for exactly zero, so no other value needs to wake them.
	if (sPending == 0)
		sIdle.notify_all();
}
