// Palette files dropped from a file manager.
#include "PaletteFile.h"

#include "PaletteText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <strings.h>

namespace {

class Descriptor
{
public:
	explicit Descriptor(int fd) : fFd(fd) {}
	~Descriptor()
	{
		if (fFd >= 0)
			close(fFd);
	}
	Descriptor(const Descriptor&) = delete;
	Descriptor& operator=(const Descriptor&) = delete;

	int Get() const { return fFd; }

private:
	int fFd;
};

bool IsSmallRegularFile(const struct stat& info)
{
	return S_ISREG(info.st_mode) && info.st_size <= off_t(kPaletteTextLimit);
}

} // namespace

bool IsPaletteFileName(const std::string& path)
{
	const size_t dot = path.rfind('.');
	if (dot == std::string::npos || path.find('/', dot) != std::string::npos)
		return false;
	const char* extension = path.c_str() + dot;
	for (const char* known : {".gpl", ".css", ".txt"}) {
		if (strcasecmp(extension, known) == 0)
			return true;
	}
	return false;
}

bool ReadPaletteFile(const std::string& path, std::string* text)
{
	struct stat info;
	// A look before opening spares a device the open; the look after is the one that counts.
	if (!IsPaletteFileName(path) || stat(path.c_str(), &info) != 0 || !IsSmallRegularFile(info))
		return false;
	Descriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
	if (file.Get() < 0 || fstat(file.Get(), &info) != 0 || !IsSmallRegularFile(info))
		return false;
	// One byte more than the limit shows a file that grew since.
	std::string bytes(size_t(kPaletteTextLimit) + 1, '\0');
	size_t filled = 0;
	while (filled < bytes.size()) {
		const ssize_t got = read(file.Get(), bytes.data() + filled, bytes.size() - filled);
		if (got < 0 && errno == EINTR)
			continue;
		if (got < 0)
			return false;
		if (got == 0)
			break;
		filled += size_t(got);
	}
	if (filled > size_t(kPaletteTextLimit))
		return false;
	bytes.resize(filled);
	*text = std::move(bytes);
	return true;
}
