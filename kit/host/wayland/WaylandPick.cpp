// Picks from the screen on Wayland.
// Implements: the desktop portal's color pick; a Wayland client cannot read
// other programs' pixels, so with no portal on the session bus the pick ends
// at once with nothing taken.
// Lacks: naming our window to the portal (it gets "", so its picker has no parent).

#include "host/wayland/WaylandDisplay.h"

namespace host::wayland {

bool WaylandDisplay::CanPick()
{
	return true;
}

bool WaylandDisplay::StartPick(host::Window*, PickSink* sink)
{
	fPortal.Start("", sink, [sink] { sink->PickEnded(false, rgb_color{0, 0, 0, 255}); });
	return true;
}

void WaylandDisplay::CancelPick()
{
	fPortal.Cancel();
}

} // namespace host::wayland
