#ifndef KIT_THREAD_REGISTRY_H
#define KIT_THREAD_REGISTRY_H

#include <OS.h>
#include <SupportDefs.h>

#include <vector>

namespace kit {

// Threads started by spawn_thread + resume_thread that have not ended yet.
int32 CountLiveThreads();

// Those of them other than the caller: the ones an idle observer waits for.
std::vector<thread_id> PollingThreads();

// Loopers' threads wait on their queues, never in snooze(): the two calls above
// leave out a thread marked so before it is resumed.
void MarkLooperThread(thread_id thread);

// While one lives, the threads its thread spawns are tagged with `tag`: a window
// tags what a view starts from a press with the press, so a tracking thread
// knows which release ends it.
class SpawnTag
{
public:
	explicit SpawnTag(int64 tag);
	~SpawnTag();
	SpawnTag(const SpawnTag&) = delete;
	SpawnTag& operator=(const SpawnTag&) = delete;

	// The tag the calling thread was spawned with; 0 for none.
	static int64 Inherited();

private:
	int64 fOuter;
};

} // namespace kit

#endif
