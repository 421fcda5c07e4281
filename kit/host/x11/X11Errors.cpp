// Error handlers for the X connection.
// Implements: logging protocol errors in debug builds, the error trap, the
// connection-lost hook.
// Lacks: nothing.

#include "host/x11/X11Errors.h"

#include "app/ProgramName.h"

#include <atomic>
#include <cstdio>

namespace host::x11 {

namespace {

std::atomic<bool> sTrapping = false;
std::atomic<bool> sTrapped = false;
std::atomic<unsigned long> sTrapSerial = 0; // the first request the trap covers
void (*sLost)() = nullptr;

int OnError(::Display* display, XErrorEvent* error)
{
	if (sTrapping && error->serial >= sTrapSerial) {
		sTrapped = true;
		return 0;
	}
#ifndef NDEBUG
	char text[128];
	XGetErrorText(display, error->error_code, text, sizeof(text));
	fprintf(stderr, "%s: X error: %s (request %d.%d, resource 0x%lx)\n", kit::ProgramName().c_str(),
			text, error->request_code, error->minor_code, error->resourceid);
#else
	(void)display;
	(void)error;
#endif
	return 0;
}

int OnConnectionLost(::Display*)
{
	if (sLost != nullptr)
		sLost();
	return 0;
}

} // namespace

void InstallErrorHandlers(void (*lost)())
{
	sLost = lost;
	XSetErrorHandler(OnError);
	XSetIOErrorHandler(OnConnectionLost);
}

// Only the host thread makes requests, so one trap at a time is enough. Errors
// of earlier requests are told apart by their serial, which saves a round trip.
ErrorTrap::ErrorTrap(::Display* display) : fDisplay(display)
{
	sTrapSerial = NextRequest(fDisplay);
	sTrapped = false;
	sTrapping = true;
}

ErrorTrap::~ErrorTrap()
{
	sTrapping = false;
}

bool ErrorTrap::Failed()
{
	XSync(fDisplay, False);
	return sTrapped;
}

} // namespace host::x11
