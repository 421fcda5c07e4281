// Opening the Wayland host's module.
// Implements: the two places it may be, both fixed beside the running
// executable as the kernel names it: next to it (the build tree), and the
// installed library folder beside its bin folder; a check that the module is
// from this build.
// Lacks: unloading (a display, once made, lives as long as the process).

#include "host/HostModule.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstring>

namespace {

constexpr char kModuleName[] = "quelva-wayland.so";

// The folder of the running executable, from the kernel rather than from
// argv, the environment or the current directory.
std::string ExecutableFolder()
{
	char path[PATH_MAX];
	ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
	if (length <= 0)
		return "";
	path[length] = '\0';
	char* slash = strrchr(path, '/');
	if (slash == nullptr)
		return "";
	return std::string(path, size_t(slash - path));
}

} // namespace

const host::HostModule* host::LoadWaylandModule(std::string* error)
{
	const std::string folder = ExecutableFolder();
	if (folder.empty()) {
		*error = "the program cannot tell where it is installed";
		return nullptr;
	}
	const std::string places[] = {folder + "/" + kModuleName,
								  folder + "/" QUELVA_MODULE_FROM_BINDIR "/" + kModuleName};
	const std::string* found = nullptr;
	for (const std::string& place : places) {
		if (access(place.c_str(), F_OK) == 0) {
			found = &place;
			break;
		}
	}
	if (found == nullptr) {
		*error = "neither " + places[0] + " nor " + places[1] + " is there";
		return nullptr;
	}
	// Every symbol bound now: a module that does not fit fails here, not later.
	void* module = dlopen(found->c_str(), RTLD_NOW | RTLD_LOCAL);
	if (module == nullptr) {
		*error = dlerror();
		return nullptr;
	}
	auto entry = static_cast<const HostModule*>(dlsym(module, "quelva_wayland_host"));
	if (entry == nullptr || strcmp(entry->build, QUELVA_HOST_MODULE_BUILD) != 0) {
		*error = *found + " is not from this build of the program";
		dlclose(module);
		return nullptr;
	}
	return entry;
}
