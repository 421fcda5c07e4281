#include "PickMode.h"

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

bool WantsPickMode(int argc, char** argv)
{
	for (int i = 1; i < argc; i++) {
		if (std::strcmp(argv[i], "--pick") == 0)
			return true;
	}
	return false;
}

int RunPickMode(int argc, char** argv)
{
	const char* format = "hex";
	for (int i = 1; i < argc; i++) {
		if (std::strcmp(argv[i], "--pick") == 0)
			continue;
		if (std::strcmp(argv[i], "--format") != 0)
			return CannotRun("unknown option for --pick: ", argv[i]);
		if (++i == argc)
			return CannotRun("--format needs the name of a format");
		format = argv[i];
	}
	if (std::strcmp(format, "hex") != 0)
		return CannotRun("unknown format: ", format);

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
	std::printf("#%02x%02x%02x\n", color.red, color.green, color.blue);
	if (std::fflush(stdout) != 0)
		return CannotRun("the color could not be written: ", std::strerror(errno));
	return kPicked;
}
