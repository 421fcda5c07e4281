#ifndef KIT_QUIT_SIGNALS_H
#define KIT_QUIT_SIGNALS_H

class BApplication;

namespace kit {

// From now on SIGTERM, SIGINT and SIGHUP ask `app` to quit, as
// B_QUIT_REQUESTED does, instead of ending the process on the spot. A signal
// the process was started ignoring stays ignored.
void QuitOnSignals(BApplication* app);
// The signals ask nobody from now on, until a new application asks for
// them. They keep the kit's handler until the process exits: between the
// application object's end and exit, main and static destructors may still
// be saving, and a signal must not end that.
void EndQuitOnSignals();

} // namespace kit

#endif
