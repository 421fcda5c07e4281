// A module in the Wayland host's place whose entry is not what the program
// expects; which way it is wrong is chosen when it is built (ENTRY_...).
#define EXPORTED extern "C" __attribute__((visibility("default")))

#if defined(ENTRY_TOO_SMALL)
EXPORTED const int kit_wayland_host = 1;
#elif defined(ENTRY_A_FUNCTION)
EXPORTED void kit_wayland_host() {}
#else
#include "HostModuleBuild.h"
#include "host/HostModule.h"

#include <cstdio>

namespace {

[[maybe_unused]] host::Display* Connect(const char*, const host::TextPainter*)
{
	return nullptr;
}

} // namespace

#if defined(ENTRY_UNTERMINATED)
EXPORTED const host::HostModule kit_wayland_host = {
	{'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x',
	 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x',
	 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x'},
	Connect};
#elif defined(ENTRY_OTHER_BUILD)
EXPORTED const host::HostModule kit_wayland_host = {"another build", Connect};
#elif defined(ENTRY_NO_CONNECT)
EXPORTED const host::HostModule kit_wayland_host = {KIT_HOST_MODULE_BUILD, nullptr};
#elif defined(ENTRY_CONNECT_OUTSIDE)
// A function of the C library's, by way of a pointer of no type.
EXPORTED const host::HostModule kit_wayland_host = {
	KIT_HOST_MODULE_BUILD,
	reinterpret_cast<host::Display* (*)(const char*, const host::TextPainter*)>(
		reinterpret_cast<void*>(&std::puts))};
#endif
#endif
