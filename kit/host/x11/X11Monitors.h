#ifndef HOST_X11_X11_MONITORS_H
#define HOST_X11_X11_MONITORS_H

// The monitors of an X screen, for what must stay on one (the pick's magnifier).
// Implements: RandR 1.5's monitors (what `xrandr --listmonitors` shows, also
// those made with --setmonitor), from libXrandr loaded when first asked.
// Lacks: Xinerama; a screen without RandR 1.5 counts as one monitor.

#include <X11/Xlib.h>

#include <vector>

namespace host::x11 {

// A rectangle of the root, edges excluded on the right and bottom.
struct Area
{
	int left = 0;
	int top = 0;
	int width = 0;
	int height = 0;

	bool Contains(int x, int y) const
	{
		return x >= left && y >= top && x < left + width && y < top + height;
	}
};

// The active monitors of the screen whose root is `root`; empty when the
// server or the library has none to tell. One round trip.
std::vector<Area> MonitorsOf(::Display* display, ::Window root);

} // namespace host::x11

#endif
