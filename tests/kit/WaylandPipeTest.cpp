/*
 * Checks WritePipe and ReadPipe on real pipes whose ends don't block. The write tests cover a
 * reader that has gone, where SIGPIPE must neither escape nor be swallowed if it was pending
 * before, and a full pipe. The read test covers an empty pipe, the size limit and the end of the
 * data.
 */
#include "host/wayland/WaylandPipe.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <string>

using namespace host::wayland;

namespace {

// Owns both ends; -1 marks one already closed, so the destructor doesn't close a number that may
// since belong to another file.
struct Pipe
{
	int ends[2] = {-1, -1};
	Pipe() { EXPECT_EQ(pipe2(ends, O_CLOEXEC | O_NONBLOCK), 0); }
	~Pipe()
	{
		for (int fd : ends) {
			if (fd >= 0)
				close(fd);
		}
	}
	void Close(int i)
	{
		close(ends[i]);
		ends[i] = -1;
	}
};

bool Pending(int signal)
{
	sigset_t set;
	sigpending(&set);
	return sigismember(&set, signal) == 1;
}

bool Blocked(int signal)
{
	sigset_t set;
	// With a null set the call changes nothing and only reports the thread's mask.
	pthread_sigmask(SIG_SETMASK, nullptr, &set);
	return sigismember(&set, signal) == 1;
}

} // namespace

// Were SIGPIPE raised and left, the test process would end here.
TEST(WaylandPipe, WriteToADepartedReaderFailsWithoutASignal)
{
	Pipe p;
	p.Close(0);
	errno = 0;
	EXPECT_EQ(WritePipe(p.ends[1], "abc", 3), -1);
	EXPECT_EQ(errno, EPIPE);
	EXPECT_FALSE(Pending(SIGPIPE));
	EXPECT_FALSE(Blocked(SIGPIPE));
}

TEST(WaylandPipe, WriteLeavesASignalThatWasPendingBefore)
{
	sigset_t pipeOnly, old;
	sigemptyset(&pipeOnly);
	sigaddset(&pipeOnly, SIGPIPE);
	// Blocked before it is raised, so the signal stays pending instead of ending the process.
	pthread_sigmask(SIG_BLOCK, &pipeOnly, &old);
	raise(SIGPIPE);
	Pipe p;
	p.Close(0);
	EXPECT_EQ(WritePipe(p.ends[1], "abc", 3), -1);
	EXPECT_TRUE(Pending(SIGPIPE));
	EXPECT_TRUE(Blocked(SIGPIPE));
	const timespec now = {0, 0};
	// The pending signal must be consumed before the old mask returns, or unblocking would deliver
	// it.
	EXPECT_EQ(sigtimedwait(&pipeOnly, nullptr, &now), SIGPIPE);
	pthread_sigmask(SIG_SETMASK, &old, nullptr);
}

TEST(WaylandPipe, WriteToAFullPipeWritesNothingAndWaits)
{
	Pipe p;
	const std::string chunk(1 << 16, 'x');
	while (WritePipe(p.ends[1], chunk.data(), chunk.size()) > 0) {
	}
	EXPECT_EQ(WritePipe(p.ends[1], "abc", 3), 0);
}

TEST(WaylandPipe, ReadTakesWhatIsThereAndStopsAtTheEndOrTheLimit)
{
	Pipe p;
	std::string data;
	EXPECT_EQ(ReadPipe(p.ends[0], &data, 8), PipeRead::More);
	ASSERT_EQ(write(p.ends[1], "12345678", 8), 8);
	EXPECT_EQ(ReadPipe(p.ends[0], &data, 8), PipeRead::More);
	EXPECT_EQ(data, "12345678");
	// Eight bytes just meet the limit of 8 and read as More; the ninth exceeds it and gives
	// Failed.
	ASSERT_EQ(write(p.ends[1], "9", 1), 1);
	EXPECT_EQ(ReadPipe(p.ends[0], &data, 8), PipeRead::Failed);

	Pipe q;
	std::string whole;
	ASSERT_EQ(write(q.ends[1], "#ff8000", 7), 7);
	q.Close(1);
	EXPECT_EQ(ReadPipe(q.ends[0], &whole, 8), PipeRead::Ended);
	EXPECT_EQ(whole, "#ff8000");
}
