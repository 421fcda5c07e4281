// Picks from the screen on Wayland.
// Implements: our own pick where the compositor offers screen copies and
// layer surfaces (WaylandScreenPick), else the desktop portal's color pick;
// a Wayland client cannot read other programs' pixels otherwise, so with
// neither there is no pick (the menu item is disabled, and a portal gone
// since says so).
// Lacks: naming our window to the portal (it gets "", so its picker has no parent).

#include "host/wayland/WaylandDisplay.h"
#include "host/wayland/WaylandScreenPick.h"

#include <Catalog.h>

namespace host::wayland {

bool WaylandDisplay::CanPick()
{
	return HasNativePick() || portal::PortalReachable();
}

bool WaylandDisplay::StartPick(host::Window*, PickSink* sink)
{
	if (!HasNativePick()) {
		fPortal.Start("", sink, [sink] {
			sink->PickFailed(B_TRANSLATE_MARK("No desktop portal is running."));
		});
		return true;
	}
	Post([this, sink] {
		if (fScreenPick != nullptr)
			fScreenPick->Cancel();
		fScreenPick = std::make_unique<WaylandScreenPick>(*this, sink);
		fScreenPick->Start();
	});
	return true;
}

void WaylandDisplay::CancelPick()
{
	if (!HasNativePick())
		return fPortal.Cancel();
	Post([this] {
		if (fScreenPick != nullptr)
			fScreenPick->Cancel();
	});
}

} // namespace host::wayland
