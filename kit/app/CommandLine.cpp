// The arguments every application answers by itself, read from
// /proc/self/cmdline since main hands the kit nothing, and the options the
// program declared for itself.

#include "app/CommandLine.h"

#include <Catalog.h>
#include <ProgramOptions.h>

#include "storage/AppResources.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Only the pointer is kept, so the table and its strings must still be there when the arguments
// are checked and the usage is printed.
const program_option* sOptions = nullptr;
int32 sOptionCount = 0;
// Kept apart from the count, so that declaring an empty table still turns on the refusal of
// unknown options.
bool sOptionsDeclared = false;

std::string CommandLineText()
{
	std::string all;
	FILE* file = fopen("/proc/self/cmdline", "rb");
	if (file == nullptr)
		return all;
	char chunk[512];
	// Read in pieces to the end, as files under /proc report no size; appended by count because
	// the text holds NULs.
	size_t count;
	while ((count = fread(chunk, 1, sizeof chunk, file)) > 0)
		all.append(chunk, count);
	fclose(file);
	return all;
}

std::vector<std::string> Arguments()
{
	const std::string all = CommandLineText();
	std::vector<std::string> arguments;
	// Each argument ends in a NUL, so "a\0\0b\0" gives "a", "" and "b": empty arguments keep their
	// place, and the last NUL starts no further one.
	for (size_t start = 0; start < all.size();) {
		size_t end = all.find('\0', start);
		if (end == std::string::npos)
			end = all.size();
		arguments.push_back(all.substr(start, end - start));
		start = end + 1;
	}
	return arguments;
}

std::string ProgramName(const std::vector<std::string>& arguments)
{
	if (arguments.empty() || arguments[0].empty())
		return "program";
	const size_t slash = arguments[0].rfind('/');
	return slash == std::string::npos ? arguments[0] : arguments[0].substr(slash + 1);
}

std::string Format(const char* format, const std::string& first, const std::string& second = "")
{
	// The first call only measures. With a format that has a single %s, the extra argument is
	// ignored.
	const int length = snprintf(nullptr, 0, format, first.c_str(), second.c_str());
	if (length < 0)
		return format;
	// One more byte for the terminator snprintf writes, cut off again below.
	std::string text(size_t(length) + 1, '\0');
	snprintf(text.data(), text.size(), format, first.c_str(), second.c_str());
	text.resize(size_t(length));
	return text;
}

// "--pick [--format NAME]" takes "--pick" and "--format" (also as "--format=NAME").
bool DeclaredOption(const std::string& argument)
{
	const std::string name = argument.substr(0, argument.find('='));
	for (int32 i = 0; i < sOptionCount; i++) {
		// A copy, since the punctuation is blanked in place: "--pick [--format NAME]" leaves the
		// words "--pick", "--format" and "NAME". The last can't match, as the caller passes only
		// arguments that start with '-'.
		std::string usage = sOptions[i].usage;
		std::replace_if(
			usage.begin(), usage.end(),
			[](char c) { return c == '[' || c == ']' || c == '|' || c == '='; }, ' ');
		size_t start = 0;
		while ((start = usage.find_first_not_of(' ', start)) != std::string::npos) {
			// The last word has no space after it; min turns npos into the end of the text.
			const size_t end = std::min(usage.find(' ', start), usage.size());
			if (usage.compare(start, end - start, name) == 0)
				return true;
			start = end;
		}
	}
	return false;
}

std::string Usage(const std::string& name)
{
	std::string text = Format(B_TRANSLATE("Usage: %s [--help | --version]\n"), name);
	for (int32 i = 0; i < sOptionCount; i++)
		text += Format(B_TRANSLATE("   or: %s %s\n"), name, sOptions[i].usage);
	struct Row
	{
		std::string usage;
		const char* help;
	};
	std::vector<Row> rows = {{"-h, --help", B_TRANSLATE("show this help and exit")},
							 {"    --version", B_TRANSLATE("show the version and exit")}};
	for (int32 i = 0; i < sOptionCount; i++)
		rows.push_back({sOptions[i].usage, sOptions[i].help});
	// The longest usage sets the help column, two spaces past it: beside "    --version" (13),
	// "-h, --help" (10) is padded with 5.
	size_t width = 0;
	for (const Row& row : rows)
		width = std::max(width, row.usage.size());
	text += "\n";
	for (const Row& row : rows)
		text += "  " + row.usage + std::string(width - row.usage.size() + 2, ' ') + row.help + "\n";
	return text;
}

[[noreturn]] void PrintAndExit(const std::string& text)
{
	std::fputs(text.c_str(), stdout);
	// Flushed here so that a failed write shows in the exit status.
	std::exit(std::fflush(stdout) == 0 ? EXIT_SUCCESS : EXIT_FAILURE);
}

// As GNU programs do: one line naming the option, the usage, status 2.
[[noreturn]] void RefuseAndExit(const std::string& name, const std::string& option)
{
	const std::string text = Format(B_TRANSLATE("%s: unrecognized option '%s'\n"), name, option);
	std::fputs(text.c_str(), stderr);
	std::fputs(Usage(name).c_str(), stderr);
	std::exit(2);
}

} // namespace

// Has to run before the BApplication is constructed, whose constructor checks the arguments.
void set_program_options(const program_option* options, int32 count)
{
	sOptions = options;
	sOptionCount = options != nullptr ? count : 0;
	sOptionsDeclared = true;
}

void kit::AnswerStandardArguments()
{
	const std::vector<std::string> arguments = Arguments();
	const std::string name = ProgramName(arguments);
	// The first argument that calls for an answer decides: with options declared, "--bogus --help"
	// is refused, while "--help --bogus" prints the usage.
	for (size_t i = 1; i < arguments.size(); i++) {
		const std::string& argument = arguments[i];
		// After "--" come operands, which the program does not take.
		if (argument == "--")
			return;
		if (argument == "--help" || argument == "-h")
			PrintAndExit(Usage(name));
		if (argument == "--version") {
			BString version = OwnVersionText();
			// Without a version text the program's name is printed alone.
			PrintAndExit((version.Length() > 0 ? version.String() : name) + std::string("\n"));
		}
		// A lone "-" is let through as an operand.
		if (sOptionsDeclared && argument.size() > 1 && argument[0] == '-' &&
			!DeclaredOption(argument))
			RefuseAndExit(name, argument);
	}
}
