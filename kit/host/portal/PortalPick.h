#ifndef HOST_PORTAL_PORTAL_PICK_H
#define HOST_PORTAL_PORTAL_PICK_H

// Picking a color through the desktop portal, for any host.
// Implements: the Screenshot portal's PickColor on the session bus (from
// DBUS_SESSION_BUS_ADDRESS or the runtime directory's socket, never an
// autolaunched bus) over a private connection, with the Response signal
// subscribed on the predicted request path before the call, every bus wait
// bounded, a request given up after a minute or at once on Cancel (the
// portal is asked to close it), answers checked before use (the color as
// three doubles in 0..1, each rounded to v * 255), every failure named for
// the user.
// Lacks: a bus other than the session's; portals that answer on a request
// path other than the predicted or returned one.

#include "host/Host.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace host::portal {

// True on a Wayland session, where only the portal sees other programs' pixels.
bool SessionWantsPortal();
// Whether a portal owns its name on the session bus, or the bus would start
// one; any thread, waits a second at most.
bool PortalReachable();

class PortalPick
{
public:
	// Asks the portal on a thread of its own; `parent` names our window for
	// it ("x11:<hex id>" or ""). When there is no portal on the bus at all,
	// `fallback` runs on that thread and the sink hears nothing from here;
	// a portal that fails or does not answer the call in 5 s ends the pick
	// with PickFailed.
	void Start(const std::string& parent, PickSink* sink, std::function<void()> fallback);
	// Ends the request in progress at once with PickEnded(false); any thread.
	void Cancel();

	struct Request;

private:
	std::mutex fLock;
	std::shared_ptr<Request> fCurrent;
};

} // namespace host::portal

#endif
