// Picks from the screen on Wayland.
// Implements: the desktop portal's color pick; a Wayland client cannot read
// other programs' pixels, so with no portal on the session bus there is no
// pick (the menu item is disabled, and a portal gone since says so).
// Lacks: naming our window to the portal (it gets "", so its picker has no parent).

#include "host/wayland/WaylandDisplay.h"

#include <Catalog.h>

namespace host::wayland {

bool WaylandDisplay::CanPick()
{
	return portal::PortalReachable();
}

bool WaylandDisplay::StartPick(host::Window*, PickSink* sink)
{
	fPortal.Start("", sink,
				  [sink] { sink->PickFailed(B_TRANSLATE_MARK("No desktop portal is running.")); });
	return true;
}

void WaylandDisplay::CancelPick()
{
	fPortal.Cancel();
}

} // namespace host::wayland
