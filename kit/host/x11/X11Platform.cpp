// The only place that names the X11 display class for the kit.
// Implements: the process's display, made on first use and kept to the end.
// Lacks: nothing.

#include "host/x11/X11Display.h"

host::Display& host::Display::Get()
{
	// Never deleted: window threads may still reach it while the process ends.
	static host::x11::X11Display* display = new host::x11::X11Display();
	return *display;
}
