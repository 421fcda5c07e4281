#ifndef HOST_X11_X11_ERRORS_H
#define HOST_X11_X11_ERRORS_H

// X protocol and connection errors (what the handlers do: X11Errors.cpp).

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
