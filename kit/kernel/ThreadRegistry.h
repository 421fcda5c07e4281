#ifndef KIT_THREAD_REGISTRY_H
#define KIT_THREAD_REGISTRY_H

#include <SupportDefs.h>

namespace kit {

// Threads started by spawn_thread + resume_thread that have not ended yet.
int32 CountLiveThreads();

// Blocks until every such thread alive at the call has ended, or has gone
// through one whole pass: it entered snooze(), woke, and entered it again.
void WaitForThreadsPass();

}  // namespace kit

#endif
