// Colors converted and compared on the command line, before any window.
#include "CommandModes.h"

#include "ColorFormat.h"
#include "ColorTextParser.h"
#include "Contrast.h"
#include "PickMode.h"

#include <Catalog.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kUsageError = 2;

struct Arguments
{
	// These point into argv rather than at copies, so argv must outlive them.
	std::vector<const char*> colors;
	// Stays NULL without --format, which the modes tell apart from an empty name; a later --format
	// replaces an earlier one.
	const char* format = NULL;
};

int Fail(const std::string& line)
{
	fprintf(stderr, "quelva: %s\n", line.c_str());
	return kUsageError;
}

// A translated line with one argument in place of its %s.
std::string Line(const char* format, const char* argument)
{
	// The first call only measures. For "unknown option %s" and "--x" it returns 18; the buffer
	// gets 19 for the terminating null, and the resize drops that one again.
	const int length = snprintf(NULL, 0, format, argument);
	if (length < 0)
		return format;
	std::string line(size_t(length) + 1, '\0');
	snprintf(line.data(), line.size(), format, argument);
	line.resize(size_t(length));
	return line;
}

int Finish()
{
	// printf only fills a buffer, so a full disk or closed pipe may not show before the flush;
	// ferror also catches a write that failed earlier.
	return fflush(stdout) == 0 && !ferror(stdout) ? 0 : 1;
}

// Everything but the mode's own option: colors, and "--format NAME" or
// "--format=NAME". False for an option the modes do not know.
bool ReadArguments(int argc, char** argv, int mode, Arguments* arguments, std::string* error)
{
	for (int i = 1; i < argc; i++) {
		const char* argument = argv[i];
		// The mode's own option would otherwise be refused below as unknown.
		if (i == mode)
			continue;
		if (strcmp(argument, "--format") == 0) {
			if (i + 1 >= argc) {
				*error = B_TRANSLATE("--format needs a format name");
				return false;
			}
			// Stepping i past the name keeps it from being read as a color.
			arguments->format = argv[++i];
		} else if (strncmp(argument, "--format=", 9) == 0) {
			// 9 is the length of "--format=", so "--format=" alone gives an empty name, not NULL.
			arguments->format = argument + 9;
		} else if (strncmp(argument, "--", 2) == 0) {
			*error = Line(B_TRANSLATE("unknown option %s"), argument);
			return false;
		} else {
			// A single dash lands here too: "-x" is taken for a color and left to the parser.
			arguments->colors.push_back(argument);
		}
	}
	return true;
}

bool ReadColor(const char* text, rgb_color* color, std::string* error)
{
	if (ParseColorText(text, int32(strlen(text)), color))
		return true;
	*error = Line(B_TRANSLATE("not a color: %s"), text);
	return false;
}

int Convert(const Arguments& arguments)
{
	if (arguments.colors.size() != 1)
		return Fail(B_TRANSLATE("usage: quelva --convert COLOR [--format NAME]"));
	std::string error;
	rgb_color color;
	if (!ReadColor(arguments.colors[0], &color, &error))
		return Fail(error);
	if (arguments.format != NULL) {
		color_format format;
		if (!FindColorFormat(arguments.format, &format))
			return Fail(Line(B_TRANSLATE("unknown format: %s"), arguments.format));
		printf("%s\n", FormatColor(color, format).String());
		return Finish();
	}
	// Relies on the formats being numbered from 0 without gaps.
	for (int32 i = 0; i < FORMAT_COUNT; i++) {
		const color_format format = color_format(i);
		printf("%s: %s\n", ColorFormatName(format), FormatColor(color, format).String());
	}
	return Finish();
}

int Compare(const Arguments& arguments)
{
	if (arguments.colors.size() != 2 || arguments.format != NULL)
		return Fail(B_TRANSLATE("usage: quelva --contrast COLOR COLOR"));
	std::string error;
	rgb_color first;
	rgb_color second;
	// Stops at the first text that is no color, so the one line of error names that one.
	if (!ReadColor(arguments.colors[0], &first, &error) ||
		!ReadColor(arguments.colors[1], &second, &error))
		return Fail(error);
	const double ratio = ContrastRatio(first, second);
	printf("%s\n", FormatContrastRatio(ratio).String());
	// A "fail" here is a result, not an error: the exit status stays 0.
	for (int32 i = 0; i < CONTRAST_LEVEL_COUNT; i++) {
		const contrast_level level = contrast_level(i);
		printf("%s: %s\n", ContrastLevelName(level),
			   ContrastPasses(ratio, level) ? "pass" : "fail");
	}
	return Finish();
}

int Pick(const Arguments& arguments)
{
	if (!arguments.colors.empty())
		return Fail(B_TRANSLATE("usage: quelva --pick [--format NAME]"));
	color_format format = FORMAT_HEX;
	// Checked before the pick starts, so a mistyped name costs the user no pick.
	if (arguments.format != NULL && !FindColorFormat(arguments.format, &format))
		return Fail(Line(B_TRANSLATE("unknown format: %s"), arguments.format));
	return RunPickMode(format);
}

struct CommandMode
{
	const char* option;
	int (*run)(const Arguments& arguments);
};

constexpr CommandMode kModes[] = {
	{"--convert", Convert},
	{"--contrast", Compare},
	{"--pick", Pick},
};

} // namespace

int RunCommandMode(int argc, char** argv)
{
	// The first mode option in argv decides. A second one is then refused by ReadArguments:
	// "--convert --pick" ends with "unknown option --pick".
	for (int i = 1; i < argc; i++) {
		for (const CommandMode& mode : kModes) {
			if (strcmp(argv[i], mode.option) != 0)
				continue;
			Arguments arguments;
			std::string error;
			if (!ReadArguments(argc, argv, i, &arguments, &error))
				return Fail(error);
			return mode.run(arguments);
		}
	}
	// No other option is judged here; without a mode they are left to the application.
	return -1;
}
