#ifndef KIT_QUIT_SIGNALS_H
#define KIT_QUIT_SIGNALS_H

class BApplication;

namespace kit {

// From now on SIGTERM, SIGINT and SIGHUP ask `app` to quit, as
// B_QUIT_REQUESTED does, instead of ending the process on the spot. A signal
// the process was started ignoring stays ignored.
void QuitOnSignals(BApplication* app);
// Gives the signals their previous handling back.
void EndQuitOnSignals();

} // namespace kit

#endif
