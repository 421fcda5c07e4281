// Feeds arbitrary files to the resource reader: bare containers and
// containers after an ELF image. Everything it lists must be readable.

#include <File.h>
#include <Resources.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

// One scratch file per process, rewritten for each input.
const char* ScratchPath()
{
	static std::string path = [] {
		// Memory-backed where there is one: the reader goes through the file system.
		for (std::string pattern : {"/dev/shm/quelva-fuzz-XXXXXX", "/tmp/quelva-fuzz-XXXXXX"}) {
			int fd = mkstemp(pattern.data());
			if (fd >= 0) {
				close(fd);
				return pattern;
			}
		}
		std::abort();
	}();
	return path.c_str();
}

void WriteScratch(const uint8_t* data, size_t size)
{
	BFile file(ScratchPath(), B_WRITE_ONLY | B_CREATE_FILE | B_ERASE_FILE);
	if (file.InitCheck() != B_OK || file.Write(data, size) != ssize_t(size))
		std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	WriteScratch(data, size);
	BResources resources;
	if (resources.SetTo(ScratchPath()) != B_OK) {
		if (resources.CountResources() != 0)
			__builtin_trap();
		return 0;
	}

	for (int32 i = 0; i < resources.CountResources(); i++) {
		type_code type;
		int32 id;
		const char* name;
		size_t length;
		if (!resources.GetResourceInfo(i, &type, &id, &name, &length))
			__builtin_trap();
		size_t loaded = 0;
		// The first resource of that type and id, not necessarily this one.
		const void* bytes = resources.LoadResource(type, id, &loaded);
		if (bytes && loaded > 0)
			(void)std::memchr(bytes, 0, loaded);
		if (name && *name)
			resources.LoadResource(type, name, &loaded);
		resources.HasResource(type, id);
	}
	return 0;
}
