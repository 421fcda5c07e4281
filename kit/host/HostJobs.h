#ifndef HOST_HOST_JOBS_H
#define HOST_HOST_JOBS_H

// The work other threads hand a display's own thread, which alone talks to the
// display server. Jobs run there in the order they were posted; an eventfd that
// the thread polls wakes it for them.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace host {

class HostJobs
{
public:
	HostJobs();
	~HostJobs();
	HostJobs(const HostJobs&) = delete;
	HostJobs& operator=(const HostJobs&) = delete;

	// The thread that runs the jobs; set once, when it starts.
	void SetThread(std::thread::id thread) { fThread = thread; }
	// Whether the caller may talk to the display server: it is the thread
	// that runs the jobs, or none runs them (not yet started, or stopped).
	bool OnThread() const;

	// Any thread. Dropped once the jobs have stopped.
	void Post(std::function<void()> job);
	// Runs the job and waits for it: at once on the host thread, else there.
	// Returns without it when the jobs stop first.
	void Call(std::function<void()> job);

	// The host thread's side.
	int WakeFd() const { return fWakeFd; }
	void TakeWake();
	void RunQueued();
	enum class Next { kWait, kRun, kStop };
	Next WhatNext();	// asked before the thread waits
	void RequestStop(); // from a job: the loop ends once it has run
	// No job runs any more: the queued ones go, and callers waiting are let go.
	void Stop();
	bool Stopped();

private:
	std::atomic<std::thread::id> fThread;
	int fWakeFd = -1;
	std::mutex fLock;
	std::condition_variable fDone;
	std::deque<std::function<void()>> fQueue;
	bool fStopping = false;
	bool fStopped = false;
};

} // namespace host

#endif
