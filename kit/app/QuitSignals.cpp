// Termination signals turned into a quit request. The handler only writes a
// byte to a pipe (all it may safely do); a thread of the kit reads the pipe
// and sends B_QUIT_REQUESTED through a messenger, which fails harmlessly once
// the application is gone. A second signal during the quit only asks again,
// and so does one after the application object has gone: the handlers stay
// until the process exits, so a storm of signals cannot end a save midway.

#include "app/QuitSignals.h"

#include <AppDefs.h>
#include <Application.h>
#include <Messenger.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <iterator>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

int sPipe[2] = {-1, -1};

// Never deleted: the watching thread outlives every application object.
std::mutex& sTargetLock = *new std::mutex;
BMessenger& sTarget = *new BMessenger;
bool sInstalled[std::size(kSignals)] = {};

void OnSignal(int)
{
	const int saved = errno;
	const char byte = 0;
	// A full pipe already holds a request: dropping this one loses nothing.
	[[maybe_unused]] const ssize_t written = write(sPipe[1], &byte, 1);
	errno = saved;
}

void Watch()
{
	for (;;) {
		char byte;
		ssize_t got = read(sPipe[0], &byte, 1);
		if (got < 0 && errno == EINTR)
			continue;
		if (got <= 0)
			return;
		std::lock_guard lock(sTargetLock);
		sTarget.SendMessage(B_QUIT_REQUESTED);
	}
}

bool StartWatching()
{
	if (pipe2(sPipe, O_CLOEXEC) != 0)
		return false;
	fcntl(sPipe[1], F_SETFL, O_NONBLOCK);
	std::thread(Watch).detach();
	return true;
}

} // namespace

void kit::QuitOnSignals(BApplication* app)
{
	static const bool watching = StartWatching();
	if (!watching)
		return;
	{
		std::lock_guard lock(sTargetLock);
		sTarget = BMessenger(app);
	}
	for (size_t i = 0; i < std::size(kSignals); i++) {
		struct sigaction action = {};
		action.sa_handler = OnSignal;
		action.sa_flags = SA_RESTART;
		sigemptyset(&action.sa_mask);
		if (sInstalled[i])
			continue;
		struct sigaction previous;
		if (sigaction(kSignals[i], NULL, &previous) != 0 || previous.sa_handler == SIG_IGN)
			continue;
		if (sigaction(kSignals[i], &action, NULL) == 0)
			sInstalled[i] = true;
	}
}

void kit::EndQuitOnSignals()
{
	std::lock_guard lock(sTargetLock);
	sTarget = BMessenger();
}
