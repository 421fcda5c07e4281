/*
 * Loops over write or pwrite until every byte is out or a call fails, leaving errno for the
 * caller.
 */
#include "storage/WriteFully.h"

#include <unistd.h>

#include <cerrno>

size_t kit::WriteFully(int fd, const void* buffer, size_t size, off_t position)
{
	const char* bytes = static_cast<const char*>(buffer);
	size_t written = 0;
	while (written < size) {
		// With position 100 and 30 bytes already written, the next pwrite starts at 130.
		const ssize_t result =
			position < 0 ? write(fd, bytes + written, size - written)
						 : pwrite(fd, bytes + written, size - written, position + off_t(written));
		if (result < 0 && errno == EINTR)
			continue;
		if (result < 0)
			break;
		// A file that takes nothing would have the loop spin.
		if (result == 0) {
			errno = EIO;
			break;
		}
		written += size_t(result);
	}
	return written;
}
