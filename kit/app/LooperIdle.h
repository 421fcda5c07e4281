#ifndef KIT_LOOPER_IDLE_H
#define KIT_LOOPER_IDLE_H

namespace kit {

// Blocks until no looper has a message queued or is dispatching one.
void WaitForIdleLoopers();

}  // namespace kit

#endif
