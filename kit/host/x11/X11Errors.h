#ifndef HOST_X11_X11_ERRORS_H
#define HOST_X11_X11_ERRORS_H

// X protocol and connection errors.
// Implements: a protocol error handler that never exits (a vanished window must
// not end the program; debug builds log), a trap that tells whether the requests
// made while it lives failed, and the connection-lost hook.
// Lacks: per-request error routing beyond the trap.

#include <X11/Xlib.h>

namespace host::x11 {

// `lost` runs on the thread that saw the connection break; it must not return.
void InstallErrorHandlers(void (*lost)());

class ErrorTrap
{
public:
	explicit ErrorTrap(::Display* display);
	~ErrorTrap();
	// Waits for the server to answer the requests made since the trap was set.
	bool Failed();

private:
	::Display* fDisplay;
};

} // namespace host::x11

#endif
