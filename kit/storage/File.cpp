// BFile on a POSIX file descriptor: the Be open modes mapped onto open(2),
// errno mapped onto Be codes. Opens regular files only: a FIFO, a device or a
// socket in a file's place is refused without waiting on it. Lacks
// attributes, node monitoring and locking.

#include <File.h>

#include "StorageErrors.h"
#include "storage/WriteFully.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uint32 kAccessMask = 0x3;

status_t LastError()
{
	return kit::StatusFromErrno(errno);
}

// What a write of `size` bytes reports: the bytes that went out, or the
// error when none did.
ssize_t Written(size_t written, size_t size)
{
	return written > 0 || size == 0 ? ssize_t(written) : LastError();
}

bool OpenFlags(uint32 openMode, int* flags)
{
	static constexpr int kAccess[] = {O_RDONLY, O_WRONLY, O_RDWR};
	uint32 access = openMode & kAccessMask;
	if (access >= 3)
		return false;
	*flags = kAccess[access] | O_CLOEXEC;
	if (openMode & B_CREATE_FILE)
		*flags |= O_CREAT;
	if (openMode & B_ERASE_FILE)
		*flags |= O_TRUNC;
	if (openMode & B_FAIL_IF_EXISTS)
		*flags |= O_EXCL;
	if (openMode & B_OPEN_AT_END)
		*flags |= O_APPEND;
	return true;
}

status_t NotAFileStatus(mode_t mode)
{
	if (S_ISDIR(mode))
		return B_IS_A_DIRECTORY;
	return B_NOT_ALLOWED;
}

} // namespace

BFile::BFile() : fFd(-1), fStatus(B_NO_INIT) {}

BFile::BFile(const char* path, uint32 openMode) : BFile()
{
	SetTo(path, openMode);
}

BFile::~BFile()
{
	Unset();
}

status_t BFile::SetTo(const char* path, uint32 openMode)
{
	Unset();
	int flags;
	if (!path || !OpenFlags(openMode, &flags))
		return fStatus = B_BAD_VALUE;

	// Opening a device can have effects of its own: look before opening.
	struct stat st;
	if (stat(path, &st) == 0 && !S_ISREG(st.st_mode))
		return fStatus = NotAFileStatus(st.st_mode);

	// Without O_NONBLOCK, opening a FIFO waits for a peer, maybe for ever.
	int fd;
	do
		fd = open(path, flags | O_NONBLOCK | O_NOCTTY, 0644);
	while (fd < 0 && errno == EINTR);
	if (fd < 0)
		return fStatus = LastError();

	// Linux opens a directory read-only without complaint; a file it is not.
	// The check above may have raced with a rename.
	status_t status = B_OK;
	if (fstat(fd, &st) != 0)
		status = LastError();
	else if (!S_ISREG(st.st_mode))
		status = NotAFileStatus(st.st_mode);
	if (status != B_OK) {
		close(fd);
		return fStatus = status;
	}
	fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
	fFd = fd;
	return fStatus = B_OK;
}

void BFile::Unset()
{
	if (fFd >= 0)
		close(fFd);
	fFd = -1;
	fStatus = B_NO_INIT;
}

ssize_t BFile::Read(void* buffer, size_t size)
{
	if (fFd < 0)
		return B_NO_INIT;
	ssize_t got;
	do
		got = read(fFd, buffer, size);
	while (got < 0 && errno == EINTR);
	return got < 0 ? LastError() : got;
}

ssize_t BFile::Write(const void* buffer, size_t size)
{
	if (fFd < 0)
		return B_NO_INIT;
	return Written(kit::WriteFully(fFd, buffer, size), size);
}

ssize_t BFile::ReadAt(off_t position, void* buffer, size_t size)
{
	if (fFd < 0)
		return B_NO_INIT;
	ssize_t got;
	do
		got = pread(fFd, buffer, size, position);
	while (got < 0 && errno == EINTR);
	return got < 0 ? LastError() : got;
}

ssize_t BFile::WriteAt(off_t position, const void* buffer, size_t size)
{
	if (fFd < 0)
		return B_NO_INIT;
	if (position < 0)
		return B_BAD_VALUE;
	return Written(kit::WriteFully(fFd, buffer, size, position), size);
}

off_t BFile::Seek(off_t position, uint32 seekMode)
{
	if (fFd < 0)
		return B_NO_INIT;
	off_t result = lseek(fFd, position, int(seekMode));
	return result < 0 ? LastError() : result;
}

off_t BFile::Position() const
{
	if (fFd < 0)
		return B_NO_INIT;
	off_t result = lseek(fFd, 0, SEEK_CUR);
	return result < 0 ? LastError() : result;
}

status_t BFile::GetSize(off_t* size) const
{
	if (fFd < 0)
		return B_NO_INIT;
	struct stat st;
	if (fstat(fFd, &st) != 0)
		return LastError();
	*size = st.st_size;
	return B_OK;
}

status_t BFile::SetSize(off_t size)
{
	if (fFd < 0)
		return B_NO_INIT;
	return ftruncate(fFd, size) == 0 ? B_OK : LastError();
}

status_t BFile::Sync()
{
	if (fFd < 0)
		return B_NO_INIT;
	return fsync(fFd) == 0 ? B_OK : LastError();
}
