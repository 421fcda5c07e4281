// The arguments every application answers by itself, read from
// /proc/self/cmdline since main hands the kit nothing.

#include "app/CommandLine.h"

#include "storage/AppResources.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Read in chunks until nothing comes, because files under /proc do not report their length
// beforehand. A failed open gives an empty text, so the program starts as if it had no arguments.
std::string CommandLineText()
{
	std::string all;
	FILE* file = fopen("/proc/self/cmdline", "rb");
	if (file == nullptr)
		return all;
	char chunk[512];
	size_t count;
	while ((count = fread(chunk, 1, sizeof chunk, file)) > 0)
		all.append(chunk, count);
	fclose(file);
	return all;
}

// Splits at the NUL after each argument: "prog\0--help\0" gives two entries. An empty argument
// stays as an empty string, and a last one without its NUL runs to the end.
std::vector<std::string> Arguments()
{
	const std::string all = CommandLineText();
	std::vector<std::string> arguments;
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

[[noreturn]] void PrintAndExit(const std::string& text)
{
	std::fputs(text.c_str(), stdout);
	// The flush is checked because buffered output may fail only here, for example on a full disk.
	std::exit(std::fflush(stdout) == 0 ? EXIT_SUCCESS : EXIT_FAILURE);
}

} // namespace

void kit::AnswerStandardArguments()
{
	const std::vector<std::string> arguments = Arguments();
	// Entry 0 is the program itself. The first match wins, since answering it ends the process.
	for (size_t i = 1; i < arguments.size(); i++) {
		if (arguments[i] == "--help") {
			const std::string name = ProgramName(arguments);
			PrintAndExit("Usage: " + name +
						 " [--help | --version]\n"
						 "\n"
						 "  --help     show this help and exit\n"
						 "  --version  show the version and exit\n");
		}
		if (arguments[i] == "--version") {
			BString version = OwnVersionText();
			std::string text = version.Length() > 0 ? version.String() : ProgramName(arguments);
			PrintAndExit(text + "\n");
		}
	}
}
