// Opening the Wayland host's module.
// Implements: the two places it may be, both fixed beside the running
// executable as the kernel names it: next to it (the build tree), and the
// installed library folder beside its bin folder; only a regular file is
// opened (a FIFO there would hold the start up), and its entry is checked
// whole before use: an object of at least the entry's size, from this build,
// leading into the module itself.
// Lacks: unloading (a display, once made, lives as long as the process).

#include "host/HostModule.h"

#include "HostModuleBuild.h"
#include "support/ProgramName.h"

#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstring>

namespace {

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

bool LeadsInto(const void* address, const void* moduleBase)
{
	Dl_info info;
	return dladdr(address, &info) != 0 && info.dli_fbase == moduleBase;
}

// What is wrong with the module's entry `symbol`, or NULL when nothing is.
// Whatever a module holds, nothing here reads beyond the symbol's own bytes.
// It may be larger than the entry: the address sanitizer pads globals.
const char* EntryFault(const void* symbol)
{
	Dl_info info;
	void* found = nullptr;
	if (dladdr1(symbol, &info, &found, RTLD_DL_SYMENT) == 0 || found == nullptr)
		return "has no host entry of the right shape";
	// The type bits are the low four in either ELF class.
	const auto* entrySymbol = static_cast<const ElfW(Sym)*>(found);
	if (info.dli_saddr != symbol || ELF64_ST_TYPE(entrySymbol->st_info) != STT_OBJECT ||
		entrySymbol->st_size < sizeof(host::HostModule))
		return "has no host entry of the right shape";
	const auto* entry = static_cast<const host::HostModule*>(symbol);
	if (memchr(entry->build, '\0', sizeof entry->build) == nullptr ||
		strcmp(entry->build, KIT_HOST_MODULE_BUILD) != 0)
		return "is not from this build of the program";
	if (entry->connect == nullptr ||
		!LeadsInto(reinterpret_cast<const void*>(entry->connect), info.dli_fbase))
		return "has a host entry that leads outside it";
	return nullptr;
}

} // namespace

std::string host::WaylandModuleName()
{
	return kit::ProgramName() + "-wayland.so";
}

const host::HostModule* host::LoadWaylandModule(std::string* error)
{
	const std::string folder = ExecutableFolder();
	if (folder.empty()) {
		*error = "the program cannot tell where it is installed";
		return nullptr;
	}
	const std::string name = WaylandModuleName();
	const std::string places[] = {folder + "/" + name,
								  folder + "/" KIT_MODULE_FROM_BINDIR "/" + name};
	const std::string* found = nullptr;
	struct stat st;
	for (const std::string& place : places) {
		if (stat(place.c_str(), &st) == 0) {
			found = &place;
			break;
		}
	}
	if (found == nullptr) {
		*error = "neither " + places[0] + " nor " + places[1] + " is there";
		return nullptr;
	}
	if (!S_ISREG(st.st_mode)) {
		*error = *found + " is not a regular file";
		return nullptr;
	}
	// Every symbol bound now: a module that does not fit fails here, not later.
	void* module = dlopen(found->c_str(), RTLD_NOW | RTLD_LOCAL);
	if (module == nullptr) {
		*error = dlerror();
		return nullptr;
	}
	const void* symbol = dlsym(module, "kit_wayland_host");
	const char* fault = symbol != nullptr ? EntryFault(symbol) : "has no host entry";
	if (fault != nullptr) {
		*error = *found + " " + fault;
		dlclose(module);
		return nullptr;
	}
	return static_cast<const HostModule*>(symbol);
}
