// The only place that chooses the desktop host.
// Implements: the process's display, chosen once at first use and kept to the
// end: BE_HOST=x11 or BE_HOST=wayland forces a host; otherwise the Wayland
// host when WAYLAND_DISPLAY names a compositor that answers, else the X11 one
// (saying so on stderr when the named one cannot be used).
// The Wayland host is a module, opened only when it is to be tried.

#include <Catalog.h>

#include "gfx/Font.h"
#include "host/HostModule.h"
#include "host/atspi/AtspiStart.h"
#include "host/x11/X11Display.h"
#include "interface/AccessibilityHooks.h"
#include "support/ProgramName.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

float TextWidth(const char* text, float size)
{
	return gfx::font::StringWidth(text, int32(strlen(text)), size);
}

void DrawText(uint32* pixels, int32 width, int32 height, int32 x, int32 baseline, const char* text,
			  float size, uint32 color)
{
	gfx::PixelBuffer buffer(width, height);
	std::copy(pixels, pixels + size_t(width) * size_t(height), buffer.Data());
	gfx::font::Draw(buffer, buffer.Bounds(), x, baseline, text, int32(strlen(text)), size,
					gfx::PixelBuffer::Unpack(color));
	std::copy(buffer.Data(), buffer.Data() + size_t(width) * size_t(height), pixels);
}

const host::TextPainter kTextPainter = {TextWidth, DrawText};

// The Wayland display, NULL when there is none to be had. Asked for by name,
// the program does without it only by ending.
host::Display* ConnectWayland(bool forced)
{
	std::string error;
	const host::HostModule* module = host::LoadWaylandModule(&error);
	if (module == nullptr) {
		if (forced) {
			fprintf(stderr, B_TRANSLATE("%s: cannot load the Wayland host: %s\n"),
					program_invocation_short_name, error.c_str());
			exit(1);
		}
		fprintf(stderr, B_TRANSLATE("%s: cannot load the Wayland host (%s); using X11\n"),
				program_invocation_short_name, error.c_str());
		return nullptr;
	}
	if (host::Display* display = module->connect(kit::ProgramName().c_str(), &kTextPainter))
		return display;
	const char* named = getenv("WAYLAND_DISPLAY");
	if (forced) {
		fprintf(stderr, B_TRANSLATE("%s: no Wayland compositor answers at \"%s\"\n"),
				program_invocation_short_name, named != nullptr ? named : "wayland-0");
		exit(1);
	}
	fprintf(stderr, B_TRANSLATE("%s: cannot use the Wayland compositor at \"%s\"; using X11\n"),
			program_invocation_short_name, named);
	return nullptr;
}

host::Display* Choose()
{
	const char* forced = getenv("BE_HOST");
	if (forced != nullptr && strcmp(forced, "wayland") == 0)
		return ConnectWayland(true);
	if (forced != nullptr && strcmp(forced, "x11") == 0)
		return new host::x11::X11Display();
	if (forced != nullptr && *forced != '\0')
		fprintf(stderr,
				B_TRANSLATE("%s: BE_HOST=%s is neither x11 nor wayland; choosing by the session\n"),
				program_invocation_short_name, forced);
	// Only a session that names its compositor: wayland-0 is not guessed.
	const char* named = getenv("WAYLAND_DISPLAY");
	if (named != nullptr && *named != '\0') {
		if (host::Display* display = ConnectWayland(false))
			return display;
	}
	return new host::x11::X11Display();
}

} // namespace

host::Display& host::Display::Get()
{
	// Never deleted: window threads may still reach it while the process ends.
	static host::Display* display = [] {
		kit::accessibility::SetStarter(&kit::atspi::StartBridge);
		return Choose();
	}();
	return *display;
}
