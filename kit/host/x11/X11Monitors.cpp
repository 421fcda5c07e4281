// Asking RandR for the monitors, through libXrandr loaded at run time by the
// kit's loader of late libraries.

#include "host/x11/X11Monitors.h"

#include "support/LibrarySymbol.h"

#include <X11/extensions/Xrandr.h>

namespace host::x11 {

namespace {

// Lists the active monitors of one root window, calling RandR through a table of function pointers
// filled from the library at run time. Every step that fails ends in an empty list, so callers
// need a fallback of their own.
#define HOST_XRANDR_SYMBOLS(X)                                                                     \
	X(XRR, QueryExtension)                                                                         \
	X(XRR, QueryVersion)                                                                           \
	X(XRR, GetMonitors)                                                                            \
	X(XRR, FreeMonitors)

KIT_LIBRARY_TABLE(RandrLibrary, HOST_XRANDR_SYMBOLS)

} // namespace

std::vector<Area> MonitorsOf(::Display* display, ::Window root)
{
	std::vector<Area> areas;
	const RandrLibrary* r = kit::LoadLibraryTable<RandrLibrary>("libXrandr.so.2");
	int eventBase, errorBase, major = 0, minor = 0;
	// QueryVersion runs only once the extension is known to be there. Version 1.4 is turned down
	// and 1.5 or 2.0 accepted, since GetMonitors came with 1.5.
	if (r == nullptr || !r->QueryExtension(display, &eventBase, &errorBase) ||
		!r->QueryVersion(display, &major, &minor) || (major == 1 && minor < 5) || major < 1)
		return areas;
	int count = 0;
	XRRMonitorInfo* monitors = r->GetMonitors(display, root, True, &count);
	if (monitors == nullptr)
		return areas;
	for (int i = 0; i < count; i++) {
		if (monitors[i].width > 0 && monitors[i].height > 0)
			areas.push_back(
				Area{monitors[i].x, monitors[i].y, monitors[i].width, monitors[i].height});
	}
	// The array belongs to libXrandr's allocation, so it goes back through its own call once
	// copied.
	r->FreeMonitors(monitors);
	return areas;
}

} // namespace host::x11
