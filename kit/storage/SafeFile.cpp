// BSafeFile: replaces a file whole through a temporary file beside it, synced
// and renamed over the old one, so a crash or a failed write never leaves a
// truncated file. Lacks reading: it only ever writes a new file.

#include <SafeFile.h>

#include "StorageErrors.h"
#include "storage/WriteFully.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kCreateAttempts = 100;
constexpr mode_t kNewFileMode = 0644;

status_t LastError()
{
	return kit::StatusFromErrno(errno);
}

BString DirectoryOf(const char* path)
{
	const char* slash = std::strrchr(path, '/');
	if (!slash)
		return BString(".");
	if (slash == path)
		return BString("/");
	return BString(path, int32(slash - path));
}

// A hidden name beside the target, made by hand rather than by mkstemp so the
// file is created with the usual mode, the umask applied.
BString TemporaryName(const char* path, uint32 tag)
{
	const char* slash = std::strrchr(path, '/');
	const char* leaf = slash ? slash + 1 : path;
	char suffix[16];
	std::snprintf(suffix, sizeof(suffix), ".%08x", unsigned(tag));
	BString name = DirectoryOf(path);
	name << "/." << leaf << suffix;
	return name;
}

int CreateTemporary(const char* path, BString* tempPath)
{
	std::random_device seed;
	std::minstd_rand tags(seed());
	for (int attempt = 0; attempt < kCreateAttempts; attempt++) {
		*tempPath = TemporaryName(path, uint32(tags()));
		int fd = open(tempPath->String(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
		if (fd >= 0 || errno != EEXIST)
			return fd;
	}
	errno = EEXIST;
	return -1;
}

// A settings file may be a link into some other tree: the file it points to
// is the one replaced, and the link stays.
BString LinkTarget(const char* path)
{
	struct stat st;
	if (lstat(path, &st) != 0 || !S_ISLNK(st.st_mode))
		return BString(path);
	char* resolved = realpath(path, NULL);
	if (!resolved)
		return BString(path);
	BString target(resolved);
	std::free(resolved);
	return target;
}

// The directory's permission would let a rename replace a file the user may
// not write: that file stays, as writing it in place would fail. Judged with
// the effective ids, as open(2) would.
status_t MayReplace(const char* path)
{
	if (faccessat(AT_FDCWD, path, W_OK, AT_EACCESS) == 0 || errno == ENOENT)
		return B_OK;
	return LastError();
}

// The old file's permissions carry over to the one that replaces it. Only a
// FIFO or a socket may go aside in place of a file; a device never moves.
status_t KeepMode(int fd, const char* path, bool keepingOld)
{
	struct stat st;
	if (stat(path, &st) != 0)
		return errno == ENOENT ? B_OK : LastError();
	if (S_ISDIR(st.st_mode))
		return B_IS_A_DIRECTORY;
	if (keepingOld && (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode)))
		return B_OK;
	if (!S_ISREG(st.st_mode))
		return B_NOT_ALLOWED;
	return fchmod(fd, st.st_mode & 07777) == 0 ? B_OK : LastError();
}

// Moves the old file to its name with the suffix, over any older one.
status_t KeepOld(const char* path, const char* suffix)
{
	BString aside(path);
	aside << suffix;
	if (rename(path, aside.String()) == 0 || errno == ENOENT)
		return B_OK;
	return LastError();
}

// The rename is only durable once the directory itself is on disk.
status_t SyncDirectory(const char* path)
{
	int fd = open(DirectoryOf(path).String(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
	if (fd < 0)
		return LastError();
	status_t status = fsync(fd) == 0 ? B_OK : LastError();
	close(fd);
	return status;
}

} // namespace

BSafeFile::BSafeFile() : fFd(-1), fStatus(B_NO_INIT) {}

BSafeFile::BSafeFile(const char* path, const char* oldFileSuffix) : BSafeFile()
{
	SetTo(path, oldFileSuffix);
}

BSafeFile::~BSafeFile()
{
	_Discard();
}

status_t BSafeFile::SetTo(const char* path, const char* oldFileSuffix)
{
	_Discard();
	if (!path || !*path)
		return fStatus = B_BAD_VALUE;

	BString target = LinkTarget(path);
	fStatus = MayReplace(target.String());
	if (fStatus != B_OK)
		return fStatus;
	int fd = CreateTemporary(target.String(), &fTempPath);
	if (fd < 0) {
		fTempPath = "";
		return fStatus = LastError();
	}
	fFd = fd;
	fPath = target;
	fOldFileSuffix = oldFileSuffix ? oldFileSuffix : "";
	fStatus = KeepMode(fd, target.String(), fOldFileSuffix.Length() > 0);
	if (fStatus != B_OK)
		_Discard();
	return fStatus;
}

ssize_t BSafeFile::Read(void* /*buffer*/, size_t /*size*/)
{
	return B_NOT_ALLOWED;
}

// A failed write spoils the whole file: Commit() refuses it afterwards.
ssize_t BSafeFile::Write(const void* buffer, size_t size)
{
	if (fStatus != B_OK)
		return fStatus;
	if (kit::WriteFully(fFd, buffer, size) < size)
		return fStatus = LastError();
	return ssize_t(size);
}

status_t BSafeFile::Commit()
{
	if (fStatus != B_OK)
		return fStatus;
	status_t status = B_OK;
	if (fsync(fFd) != 0)
		status = LastError();
	// close() is where some file systems report a write that failed.
	if (close(fFd) != 0 && status == B_OK)
		status = LastError();
	fFd = -1;
	if (status == B_OK && fOldFileSuffix.Length() > 0)
		status = KeepOld(fPath.String(), fOldFileSuffix.String());
	if (status == B_OK && rename(fTempPath.String(), fPath.String()) != 0)
		status = LastError();
	if (status != B_OK) {
		fStatus = status;
		_Discard();
		return status;
	}
	fTempPath = "";
	fStatus = B_NO_INIT;
	// The new file is in place; a directory that cannot be synced does not
	// undo that, so the result stays B_OK.
	SyncDirectory(fPath.String());
	return B_OK;
}

void BSafeFile::_Discard()
{
	if (fFd >= 0)
		close(fFd);
	fFd = -1;
	if (fTempPath.Length() > 0)
		unlink(fTempPath.String());
	fTempPath = "";
}
