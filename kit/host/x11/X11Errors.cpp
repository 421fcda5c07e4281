// Error handlers for the X connection.
// Implements: the list of protocol errors the host expects, which pass
// silently; a line on stderr for any other, once per request and error; the
// error trap; the connection-lost hook. No protocol error ends the program.
// Lacks: per-request error routing beyond the trap.

#include "host/x11/X11Errors.h"

#include "support/ProgramName.h"

#include <X11/Xproto.h>

#include <atomic>
#include <cstdio>
#include <set>
#include <string>
#include <utility>

namespace host::x11 {

namespace {

struct Expected
{
	unsigned char request;
	unsigned char error;
};

constexpr Expected kExpected[] = {
	// A peer's window may vanish at any moment of drag and drop or of a
	// selection transfer, and every request naming it fails then.
	{X_SendEvent, BadWindow},
	{X_GetProperty, BadWindow},
	{X_ChangeProperty, BadWindow},
	{X_DeleteProperty, BadWindow},
	{X_GetWindowAttributes, BadWindow},
	{X_ChangeWindowAttributes, BadWindow},
	{X_QueryTree, BadWindow},
	{X_QueryPointer, BadWindow},
	{X_TranslateCoords, BadWindow},
	{X_ConvertSelection, BadWindow},
	{X_GrabPointer, BadWindow},
	// A hostile or broken peer may hand us numbers that name no atom.
	{X_GetAtomName, BadAtom},
	{X_GetProperty, BadAtom},
	{X_ChangeProperty, BadAtom},
	{X_DeleteProperty, BadAtom},
	{X_ConvertSelection, BadAtom},
	// The focus goes only to a viewable window, and the window manager may
	// unmap ours (or a menu may close) before the request arrives.
	{X_SetInputFocus, BadMatch},
	{X_SetInputFocus, BadWindow},
};

std::atomic<bool> sTrapping = false;
std::atomic<bool> sTrapped = false;
std::atomic<unsigned long> sTrapSerial = 0; // the first request the trap covers
void (*sLost)() = nullptr;
// Only the host thread makes requests, so only it runs the handler.
std::set<std::pair<int, int>> sLogged;

bool IsExpected(const XErrorEvent& error)
{
	for (const Expected& e : kExpected) {
		if (error.request_code == e.request && error.error_code == e.error)
			return true;
	}
	return false;
}

void Log(::Display* display, const XErrorEvent& error)
{
	if (!sLogged.emplace(error.request_code, error.error_code).second)
		return;
	char text[128];
	XGetErrorText(display, error.error_code, text, sizeof(text));
	char request[64];
	const std::string code = std::to_string(error.request_code);
	XGetErrorDatabaseText(display, "XRequest", code.c_str(), "an extension's request", request,
						  sizeof(request));
	fprintf(stderr, "%s: X error %s in %s (request %d.%d) on resource 0x%lx\n",
			kit::ProgramName().c_str(), text, request, error.request_code, error.minor_code,
			error.resourceid);
}

int OnError(::Display* display, XErrorEvent* error)
{
	if (sTrapping && error->serial >= sTrapSerial) {
		sTrapped = true;
		return 0;
	}
	if (!IsExpected(*error))
		Log(display, *error);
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
