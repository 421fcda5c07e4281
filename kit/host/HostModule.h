#ifndef HOST_HOST_MODULE_H
#define HOST_HOST_MODULE_H

// A host built as a module of its own, which the program opens only when it
// tries that host: a start on another one maps none of its libraries.
// The module and the program meet only here and through host/Host.h. Each
// carries its own copy of any kit code both use, so what crosses is plain
// data and calls through the host's virtual interfaces.

#include "host/Host.h"

#include <string>

namespace host {

// The program's text, for what a module draws by itself (the Wayland host's
// title bar): the faces, FreeType and fontconfig stay the program's.
struct TextPainter
{
	// The width in pixels of UTF-8 `text` at `size` pixels.
	float (*width)(const char* text, float size);
	// Blends `text` in `color` (0xffrrggbb) over `pixels`, `width` x `height`
	// rows top to bottom, the baseline's left end at (x, baseline).
	void (*draw)(uint32* pixels, int32 width, int32 height, int32 x, int32 baseline,
				 const char* text, float size, uint32 color);
};

// The module's entry, which the program checks whole before it calls it.
struct HostModule
{
	// The id of the build the module is from, NUL-terminated (the
	// program's KIT_HOST_MODULE_BUILD); a program opens only its own.
	char build[40];
	// The display, or NULL when no compositor answers. `programName` is the
	// program's kit::ProgramName(), which the module's own copy then gives;
	// `text` stays valid for the process's life.
	Display* (*connect)(const char* programName, const TextPainter* text);
};

// The module's file: the program's name and "-wayland.so".
std::string WaylandModuleName();

// The Wayland host's entry, from the module next to the executable (the
// build tree) or at its installed place beside the executable's directory;
// never from a search path. NULL, with why in `error`, when it is not there,
// is not a regular file, is not loadable or has no entry of the right shape
// from this build.
const HostModule* LoadWaylandModule(std::string* error);

} // namespace host

// The symbol the Wayland module exports, and nothing else.
extern "C" const host::HostModule kit_wayland_host;

#endif
