/*
 * Keeps one process-wide name and reduces both its sources, the signature and the executable's
 * name, by the same rule. Setting and reading may come from different threads, so the shared
 * string is touched only under its lock.
 */
#include "support/ProgramName.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <mutex>

namespace {

std::mutex sLock;
std::string sName;

// The letters and digits of the part after the last '/', '.' or '-'.
std::string ShortName(const char* text)
{
	const char* start = text;
	for (const char* c = text; *c != '\0'; c++) {
		if (*c == '/' || *c == '.' || *c == '-')
			start = c + 1;
	}
	std::string name;
	for (const char* c = start; *c != '\0'; c++) {
		if (std::isalnum(static_cast<unsigned char>(*c)))
			name += char(std::tolower(static_cast<unsigned char>(*c)));
	}
	return name;
}

} // namespace

void kit::SetProgramSignature(const char* signature)
{
	std::string name = ShortName(signature != NULL ? signature : "");
	// A signature that is null or ends in a separator reduces to nothing and leaves the earlier
	// name in force.
	if (name.empty())
		return;
	std::lock_guard lock(sLock);
	sName = name;
}

std::string kit::ProgramName()
{
	{
		std::lock_guard lock(sLock);
		if (!sName.empty())
			return sName;
	}
	std::string name = ShortName(program_invocation_short_name);
	return name.empty() ? "kit" : name;
}

std::string kit::ProgramVariable(const char* suffix)
{
	std::string name;
	for (char c : ProgramName())
		name += char(std::toupper(static_cast<unsigned char>(c)));
	return name + "_" + suffix;
}
