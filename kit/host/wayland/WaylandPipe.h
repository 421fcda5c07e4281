#ifndef HOST_WAYLAND_WAYLAND_PIPE_H
#define HOST_WAYLAND_WAYLAND_PIPE_H

// The pipes that carry clipboard and drag data between us and a peer, read
// and written without ever blocking the host thread.
// Implements: a read of what the pipe holds now, with a size limit; a write
// of what fits now, with SIGPIPE blocked on the calling thread for the write
// and a SIGPIPE it raised taken back, so a reader that left never ends the
// process.
// Lacks: deadlines; the callers keep them in the poll loop.

#include <string>

#include <sys/types.h>

namespace host::wayland {

enum class PipeRead { More, Ended, Failed };

// Appends what the pipe holds now to `data`. Failed on an error or once
// `data` holds more than `limit` bytes.
PipeRead ReadPipe(int fd, std::string* data, size_t limit);

// Bytes written, 0 when the pipe is full, -1 when the reader is gone or the
// write failed.
ssize_t WritePipe(int fd, const char* data, size_t size);

void SetNonBlocking(int fd);

} // namespace host::wayland

#endif
