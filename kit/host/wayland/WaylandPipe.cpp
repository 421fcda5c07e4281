// Pipe reads and writes for the data device.

#include "host/wayland/WaylandPipe.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace host::wayland {

PipeRead ReadPipe(int fd, std::string* data, size_t limit)
{
	char chunk[4096];
	for (;;) {
		ssize_t n = read(fd, chunk, sizeof chunk);
		if (n == 0)
			return PipeRead::Ended;
		if (n < 0 && errno == EINTR)
			continue;
		if (n < 0)
			return errno == EAGAIN ? PipeRead::More : PipeRead::Failed;
		data->append(chunk, size_t(n));
		if (data->size() > limit)
			return PipeRead::Failed;
	}
}

// A pipe has no MSG_NOSIGNAL: a reader that closed its end would end the
// process with SIGPIPE. Blocked, the signal stays pending on this thread and
// is taken back here, unless one was pending already.
ssize_t WritePipe(int fd, const char* data, size_t size)
{
	sigset_t pipeOnly;
	sigemptyset(&pipeOnly);
	sigaddset(&pipeOnly, SIGPIPE);
	sigset_t old;
	pthread_sigmask(SIG_BLOCK, &pipeOnly, &old);
	sigset_t pending;
	sigpending(&pending);
	const bool wasPending = sigismember(&pending, SIGPIPE) == 1;
	ssize_t n;
	do {
		n = write(fd, data, size);
	} while (n < 0 && errno == EINTR);
	const int error = errno;
	if (n < 0 && error == EPIPE && !wasPending) {
		const timespec now = {0, 0};
		while (sigtimedwait(&pipeOnly, nullptr, &now) < 0 && errno == EINTR) {
		}
	}
	pthread_sigmask(SIG_SETMASK, &old, nullptr);
	if (n < 0 && error == EAGAIN)
		return 0;
	errno = error;
	return n;
}

void SetNonBlocking(int fd)
{
	fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

} // namespace host::wayland
