#ifndef KIT_WRITE_FULLY_H
#define KIT_WRITE_FULLY_H

#include <sys/types.h>

#include <cstddef>

namespace kit {

// Writes all `size` bytes to `fd`, at `position` when it is 0 or more (the
// file offset stays where it was), else at the file offset. A write cut
// short or interrupted by a signal goes on where it stopped. Returns how many
// bytes went out: fewer than `size` only when a write failed, with errno
// saying why.
size_t WriteFully(int fd, const void* buffer, size_t size, off_t position = -1);

} // namespace kit

#endif
