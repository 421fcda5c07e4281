// A kit thread that is still running when the process ends, as a slider's
// tracking thread is when the program quits with a button held. It is woken
// only after exit() has run the static destructors, then looks up a looper
// and ends, which touches the kit's thread and looper registries. A sanitizer
// build reports any of that memory as freed; the program itself exits 0.
#include <Looper.h>
#include <Messenger.h>
#include <OS.h>

#include <atomic>
#include <cstdio>
#include <semaphore.h>
#include <unistd.h>

namespace {

sem_t sWake;
BMessenger* sGone = NULL;
std::atomic<pid_t> sTask{0};
std::atomic<bool> sStarted{false};

int32 LateThread(void*)
{
	sTask = gettid();
	sStarted.store(true);
	while (sem_wait(&sWake) != 0) {
	}
	// The looper was quit long ago: this must fail, not touch freed memory.
	sGone->LockTarget();
	return 0;
}

bool TaskExists(pid_t task)
{
	char path[64];
	std::snprintf(path, sizeof(path), "/proc/self/task/%d", int(task));
	return access(path, F_OK) == 0;
}

// Runs after every static destructor: wake the thread and let it end before
// the process does, so whatever it touches is touched after them.
__attribute__((destructor)) void WakeTheLateThread()
{
	const pid_t task = sTask.load();
	sem_post(&sWake);
	for (int tries = 0; tries < 1000 && task > 0 && TaskExists(task); tries++)
		usleep(10000);
}

} // namespace

int main()
{
	sem_init(&sWake, 0, 0);
	BLooper* looper = new BLooper("gone");
	looper->Run();
	sGone = new BMessenger(looper);
	if (looper->Lock())
		looper->Quit();
	thread_id thread = spawn_thread(LateThread, "late", B_LOW_PRIORITY, NULL);
	if (thread < 0 || resume_thread(thread) != B_OK)
		return 1;
	while (!sStarted.load())
		usleep(1000);
	return 0;
}
