// What snooze() and posting a message cost the program, one thread alone and
// several at once (where any lock they share shows). Prints nanoseconds per
// call, the median of five runs.
//
//   build/release/bench/bench_hooks

#include <Looper.h>
#include <Message.h>
#include <OS.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <vector>

namespace {

constexpr int32 kSnoozes = 200000;
constexpr int32 kPosts = 200000;
constexpr int kRuns = 5;
constexpr uint32 kMsgLast = 'last';

struct SnoozeRun
{
	std::atomic<int>* ready;
	int threads;
};

int32 SnoozeLoop(void* data)
{
	SnoozeRun& run = *static_cast<SnoozeRun*>(data);
	// Start together, so the threads overlap.
	run.ready->fetch_add(1);
	while (run.ready->load() < run.threads) {
	}
	for (int32 i = 0; i < kSnoozes; i++)
		snooze(0);
	return B_OK;
}

// Nanoseconds per snooze(0), each of `threads` kit threads calling it.
double TimeSnooze(int threads)
{
	std::atomic<int> ready{0};
	SnoozeRun run{&ready, threads};
	std::vector<thread_id> ids;
	bigtime_t start = system_time();
	for (int i = 0; i < threads; i++) {
		ids.push_back(spawn_thread(SnoozeLoop, "snoozer", B_NORMAL_PRIORITY, &run));
		resume_thread(ids.back());
	}
	for (thread_id id : ids)
		wait_for_thread(id, NULL);
	return double(system_time() - start) * 1000.0 / kSnoozes;
}

class Sink : public BLooper
{
public:
	explicit Sink(std::atomic<bool>& done) : BLooper("sink"), fDone(done) {}

	void MessageReceived(BMessage* message) override
	{
		if (message->what == kMsgLast)
			fDone = true;
	}

private:
	std::atomic<bool>& fDone;
};

struct PostRun
{
	BLooper* target;
	std::atomic<int>* ready;
	int threads;
	bigtime_t spent = 0;
};

int32 PostLoop(void* data)
{
	PostRun& run = *static_cast<PostRun*>(data);
	run.ready->fetch_add(1);
	while (run.ready->load() < run.threads) {
	}
	BMessage message('noop');
	bigtime_t start = system_time();
	for (int32 i = 0; i < kPosts; i++)
		run.target->PostMessage(&message);
	run.spent = system_time() - start;
	run.target->PostMessage(kMsgLast);
	return B_OK;
}

// Nanoseconds per PostMessage on the posting side, each of `threads` threads
// posting to a looper of its own.
double TimePost(int threads)
{
	std::atomic<int> ready{0};
	std::vector<std::atomic<bool>> done(static_cast<size_t>(threads));
	std::vector<PostRun> runs;
	for (int i = 0; i < threads; i++) {
		Sink* sink = new Sink(done[size_t(i)]);
		sink->Run();
		runs.push_back({sink, &ready, threads});
	}
	std::vector<thread_id> ids;
	for (PostRun& run : runs) {
		ids.push_back(spawn_thread(PostLoop, "poster", B_NORMAL_PRIORITY, &run));
		resume_thread(ids.back());
	}
	for (thread_id id : ids)
		wait_for_thread(id, NULL);
	bigtime_t spent = 0;
	for (size_t i = 0; i < runs.size(); i++) {
		while (!done[i])
			snooze(100);
		spent = std::max(spent, runs[i].spent);
		if (runs[i].target->Lock())
			runs[i].target->Quit();
	}
	return double(spent) * 1000.0 / kPosts;
}

template <typename Measure> double Median(Measure measure)
{
	std::vector<double> figures;
	for (int i = 0; i < kRuns; i++)
		figures.push_back(measure());
	std::sort(figures.begin(), figures.end());
	return figures[figures.size() / 2];
}

} // namespace

int main()
{
	for (int threads : {1, 4}) {
		std::printf("snooze(0), %d thread(s):      %8.1f ns per call\n", threads,
					Median([&] { return TimeSnooze(threads); }));
	}
	for (int threads : {1, 4}) {
		std::printf("PostMessage, %d thread(s):    %8.1f ns per call\n", threads,
					Median([&] { return TimePost(threads); }));
	}
	return 0;
}
