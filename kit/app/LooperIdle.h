#ifndef KIT_LOOPER_IDLE_H
#define KIT_LOOPER_IDLE_H

#include <SupportDefs.h>

namespace kit {

// Blocks until no looper has a message queued or is dispatching one.
void WaitForIdleLoopers();
// The same, for at most `timeout` microseconds; false when that ran out.
bool WaitForIdleLoopers(bigtime_t timeout);

// Loopers count the messages queued while they run, and the one in dispatch.
void AddPendingMessages(int64 count);
void FinishPendingMessages(int64 count);

} // namespace kit

#endif
