/*
 * Runs a single screen pick and maps its outcome to an exit status. The color goes to stdout only
 * after B_OK; a canceled pick ends silently, and any other result prints its reason on stderr.
 */
#include "PickMode.h"

#include <Catalog.h>
#include <ColorPick.h>
#include <String.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kPicked = 0;
constexpr int kGivenUp = 1;
constexpr int kCannotRun = 2;

int CannotRun(const char* why, const char* detail = "")
{
	std::fprintf(stderr, "quelva: %s%s\n", why, detail);
	return kCannotRun;
}

} // namespace

int RunPickMode(color_format format)
{
	rgb_color color;
	BString reason;
	switch (pick_color_from_screen(&color, &reason, kCannotRun)) {
	case B_OK:
		break;
	case B_CANCELED:
		return kGivenUp;
	default:
		return CannotRun(reason.String());
	}
	std::printf("%s\n", FormatColor(color, format).String());
	// Flushed here so that a failed write still changes the exit status.
	if (std::fflush(stdout) != 0 || std::ferror(stdout))
		return CannotRun(B_TRANSLATE("the color could not be written: "), std::strerror(errno));
	return kPicked;
}
