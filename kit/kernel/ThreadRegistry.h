#ifndef KIT_THREAD_REGISTRY_H
#define KIT_THREAD_REGISTRY_H

#include <OS.h>
#include <SupportDefs.h>

namespace kit {

// Threads started by spawn_thread + resume_thread that have not ended yet.
int32 CountLiveThreads();

// Blocks until every such thread alive at the call has ended, or has gone
// through one whole pass: it entered snooze(), woke, and entered it again.
void WaitForThreadsPass();

// Loopers' threads wait on their queues, never in snooze(): the two calls above
// leave out a thread marked so before it is resumed.
void MarkLooperThread(thread_id thread);

} // namespace kit

#endif
