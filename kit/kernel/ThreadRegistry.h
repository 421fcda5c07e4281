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

} // namespace kit

#endif
