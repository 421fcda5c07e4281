// The Wayland host module's entry: what the program finds when it opens it.

#include "HostModuleBuild.h"
#include "host/HostModule.h"
#include "host/wayland/WaylandDisplay.h"
#include "support/ProgramName.h"

namespace {

host::Display* Connect(const char* programName, const host::TextPainter* text)
{
	// A program name is its own short name: this copy then answers as the
	// program's does.
	kit::SetProgramSignature(programName);
	return host::wayland::WaylandDisplay::Connect(*text);
}

} // namespace

extern "C" __attribute__((visibility("default")))
const host::HostModule kit_wayland_host = {KIT_HOST_MODULE_BUILD, Connect};
