// errno to Be status codes, for everything in the storage kit that calls the system.

#include "StorageErrors.h"

#include <cerrno>
#include <utility>

namespace {

// Several errnos share one status, so the mapping cannot be turned back: ENOSPC, EDQUOT and EFBIG
// all end as B_DEVICE_FULL.
constexpr std::pair<int, status_t> kErrnoStatus[] = {
	{ENOENT, B_ENTRY_NOT_FOUND},
	{EACCES, B_PERMISSION_DENIED},
	{EPERM, B_PERMISSION_DENIED},
	{ENOSPC, B_DEVICE_FULL},
	{EDQUOT, B_DEVICE_FULL},
	{EFBIG, B_DEVICE_FULL},
	{EEXIST, B_FILE_EXISTS},
	{ENOTDIR, B_NOT_A_DIRECTORY},
	{EISDIR, B_IS_A_DIRECTORY},
	{ENAMETOOLONG, B_NAME_TOO_LONG},
	{ENOTEMPTY, B_DIRECTORY_NOT_EMPTY},
	{EROFS, B_READ_ONLY_DEVICE},
	{EMFILE, B_NO_MORE_FDS},
	{ENFILE, B_NO_MORE_FDS},
	{EXDEV, B_CROSS_DEVICE_LINK},
	{ELOOP, B_LINK_LIMIT},
	{EPIPE, B_BUSTED_PIPE},
	{ENOMEM, B_NO_MEMORY},
	{EINVAL, B_BAD_VALUE},
	{EBUSY, B_BUSY},
	{EINTR, B_INTERRUPTED},
};

} // namespace

status_t kit::StatusFromErrno(int error)
{
	// Zero has no row in the table, so without this test success would come out as B_IO_ERROR.
	if (error == 0)
		return B_OK;
	for (const auto& [code, status] : kErrnoStatus) {
		if (code == error)
			return status;
	}
	// Whatever has no row, EIO for one, ends here.
	return B_IO_ERROR;
}
