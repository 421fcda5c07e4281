// Asking RandR for the monitors, through libXrandr loaded at run time.

#include "host/x11/X11Monitors.h"

#include "support/LibrarySymbol.h"

#include <X11/extensions/Xrandr.h>

#include <dlfcn.h>

namespace host::x11 {

namespace {

struct RandrLibrary
{
	decltype(&::XRRQueryExtension) queryExtension;
	decltype(&::XRRQueryVersion) queryVersion;
	decltype(&::XRRGetMonitors) getMonitors;
	decltype(&::XRRFreeMonitors) freeMonitors;
};

bool Load(RandrLibrary* r)
{
	void* l = dlopen("libXrandr.so.2", RTLD_NOW | RTLD_LOCAL);
	if (l == nullptr)
		return false;
	return kit::FindSymbol(l, "XRRQueryExtension", &r->queryExtension) &&
		   kit::FindSymbol(l, "XRRQueryVersion", &r->queryVersion) &&
		   kit::FindSymbol(l, "XRRGetMonitors", &r->getMonitors) &&
		   kit::FindSymbol(l, "XRRFreeMonitors", &r->freeMonitors);
}

const RandrLibrary* LoadRandr()
{
	static RandrLibrary library;
	static const bool loaded = Load(&library);
	return loaded ? &library : nullptr;
}

} // namespace

std::vector<Area> MonitorsOf(::Display* display, ::Window root)
{
	std::vector<Area> areas;
	const RandrLibrary* r = LoadRandr();
	int eventBase, errorBase, major = 0, minor = 0;
	if (r == nullptr || !r->queryExtension(display, &eventBase, &errorBase) ||
		!r->queryVersion(display, &major, &minor) || (major == 1 && minor < 5) || major < 1)
		return areas;
	int count = 0;
	XRRMonitorInfo* monitors = r->getMonitors(display, root, True, &count);
	if (monitors == nullptr)
		return areas;
	for (int i = 0; i < count; i++) {
		if (monitors[i].width > 0 && monitors[i].height > 0)
			areas.push_back(
				Area{monitors[i].x, monitors[i].y, monitors[i].width, monitors[i].height});
	}
	r->freeMonitors(monitors);
	return areas;
}

} // namespace host::x11
