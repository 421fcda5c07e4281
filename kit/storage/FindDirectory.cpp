// find_directory for the user's own directories, placed where a Linux
// desktop keeps them. Lacks the system and volume-relative directories.

#include <FindDirectory.h>

#include <Path.h>

#include "StorageErrors.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool IsSet(const char* value)
{
	return value && *value;
}

status_t HomeDirectory(std::string* home)
{
	const char* fromEnvironment = std::getenv("HOME");
	if (IsSet(fromEnvironment)) {
		*home = fromEnvironment;
		return B_OK;
	}
	const passwd* entry = getpwuid(getuid());
	if (!entry || !IsSet(entry->pw_dir))
		return B_ENTRY_NOT_FOUND;
	*home = entry->pw_dir;
	return B_OK;
}

// The XDG base directory rules ignore a relative XDG_CONFIG_HOME.
status_t ConfigDirectory(std::string* config)
{
	const char* fromEnvironment = std::getenv("XDG_CONFIG_HOME");
	if (IsSet(fromEnvironment) && fromEnvironment[0] == '/') {
		*config = fromEnvironment;
		return B_OK;
	}
	status_t status = HomeDirectory(config);
	if (status == B_OK)
		*config += "/.config";
	return status;
}

// Makes every missing directory on the way, private to the user as the
// XDG base directory rules ask for the config directory.
status_t CreateDirectories(const std::string& path)
{
	for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
		std::string part = path.substr(0, slash);
		if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
			return kit::StatusFromErrno(errno);
		if (slash == std::string::npos)
			break;
	}
	struct stat st;
	if (stat(path.c_str(), &st) != 0)
		return kit::StatusFromErrno(errno);
	if (!S_ISDIR(st.st_mode))
		return B_NOT_A_DIRECTORY;
	return B_OK;
}

} // namespace

status_t find_directory(directory_which which, BPath* path, bool createIt, BVolume* /*volume*/)
{
	if (!path)
		return B_BAD_VALUE;

	std::string directory;
	status_t status;
	switch (which) {
	case B_USER_DIRECTORY:
		status = HomeDirectory(&directory);
		break;
	case B_USER_CONFIG_DIRECTORY:
	case B_USER_SETTINGS_DIRECTORY:
		status = ConfigDirectory(&directory);
		break;
	default:
		return B_BAD_VALUE;
	}
	if (status != B_OK)
		return status;

	status = path->SetTo(directory.c_str());
	if (status != B_OK || !createIt)
		return status;
	return CreateDirectories(path->Path());
}
