// Threads on pthreads: spawn suspended, resume, wait, find, rename, snooze.
// Every thread gets an id from one counter, so ids are never reused; threads
// the kit did not create get theirs on first use. Threads run detached and
// leave an exit record that wait_for_thread reads.

#include "kernel/IdleObserver.h"
#include "kernel/ThreadRegistry.h"

#include <OS.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

enum class State { Suspended, Running, Ended };

struct ThreadRecord
{
	thread_id id = 0;
	thread_func function = NULL;
	void* data = NULL;
	char name[B_OS_NAME_LENGTH] = {};
	int32 priority = B_NORMAL_PRIORITY;
	State state = State::Suspended;
	bool looper = false;
	pthread_t handle{};
	status_t exitValue = B_OK;
	int64 tag = 0; // the spawner's SpawnTag
};

// Exit values of ended threads nobody has waited for yet are kept for a while.
constexpr size_t kEndedRecordsKept = 1024;

struct Registry
{
	std::mutex lock;
	std::condition_variable changed;
	std::map<thread_id, std::shared_ptr<ThreadRecord>> threads;
	std::map<thread_id, status_t> ended;
};

// Never deleted: a detached thread may still end after exit() has run the
// static destructors, and ending touches the registry.
Registry& sRegistry = *new Registry;
std::mutex& sLock = sRegistry.lock;
std::condition_variable& sChanged = sRegistry.changed;
std::map<thread_id, std::shared_ptr<ThreadRecord>>& sThreads = sRegistry.threads;
std::map<thread_id, status_t>& sEnded = sRegistry.ended;
std::atomic<thread_id> sNextId{1};

thread_local thread_id tCurrentId = 0;
thread_local std::shared_ptr<ThreadRecord> tCurrentRecord;
thread_local int64 tSpawnTag = 0; // what the threads this one spawns get

void CopyName(char* to, const char* name)
{
	strncpy(to, name ? name : "", B_OS_NAME_LENGTH - 1);
	to[B_OS_NAME_LENGTH - 1] = '\0';
}

// Linux allows 15 bytes and a NUL.
void SetNativeName(pthread_t handle, const char* name)
{
	char shortName[16];
	const size_t length = strnlen(name, sizeof(shortName) - 1);
	memcpy(shortName, name, length);
	shortName[length] = '\0';
	pthread_setname_np(handle, shortName);
}

// Lower priority means a higher nice value, relative to the process's own.
int NiceFor(int32 priority)
{
	int offset;
	if (priority <= B_IDLE_PRIORITY)
		offset = 19;
	else if (priority < B_NORMAL_PRIORITY)
		offset = std::min(18, (B_NORMAL_PRIORITY - priority) * 2);
	else
		offset = -std::min(20, priority - B_NORMAL_PRIORITY);
	errno = 0;
	int base = getpriority(PRIO_PROCESS, getpid());
	if (base == -1 && errno != 0)
		base = 0;
	return std::clamp(base + offset, -20, 19);
}

std::shared_ptr<ThreadRecord> FindRecord(thread_id id)
{
	auto found = sThreads.find(id);
	return found == sThreads.end() ? NULL : found->second;
}

void FinishThread(const std::shared_ptr<ThreadRecord>& record, status_t exitValue)
{
	{
		std::lock_guard lock(sLock);
		record->state = State::Ended;
		record->exitValue = exitValue;
		sThreads.erase(record->id);
		sEnded[record->id] = exitValue;
		if (sEnded.size() > kEndedRecordsKept)
			sEnded.erase(sEnded.begin());
		sChanged.notify_all();
	}
	if (kit::IdleObserver* observer = kit::CurrentIdleObserver())
		observer->ThreadEnded(record->id);
}

void* ThreadEntry(void* argument)
{
	std::unique_ptr<std::shared_ptr<ThreadRecord>> owner(
		static_cast<std::shared_ptr<ThreadRecord>*>(argument));
	std::shared_ptr<ThreadRecord> record = *owner;
	tCurrentId = record->id;
	tCurrentRecord = record;
	// Raising the priority needs a privilege most users lack: keep the default then.
	setpriority(PRIO_PROCESS, 0, NiceFor(record->priority));
	status_t exitValue = record->function(record->data);
	FinishThread(record, exitValue);
	tCurrentRecord.reset();
	return NULL;
}

// Called with sLock held.
status_t Start(const std::shared_ptr<ThreadRecord>& record)
{
	auto* argument = new std::shared_ptr<ThreadRecord>(record);
	pthread_t handle;
	if (pthread_create(&handle, NULL, ThreadEntry, argument) != 0) {
		delete argument;
		return B_NO_MORE_THREADS;
	}
	pthread_detach(handle);
	record->handle = handle;
	record->state = State::Running;
	SetNativeName(handle, record->name);
	return B_OK;
}

bool Counted(const ThreadRecord& record)
{
	return record.state == State::Running && !record.looper;
}

} // namespace

thread_id spawn_thread(thread_func function, const char* name, int32 priority, void* data)
{
	if (function == NULL)
		return B_BAD_VALUE;
	auto record = std::make_shared<ThreadRecord>();
	record->id = sNextId++;
	record->function = function;
	record->data = data;
	record->priority = priority;
	record->tag = tSpawnTag;
	CopyName(record->name, name);
	std::lock_guard lock(sLock);
	sThreads[record->id] = record;
	return record->id;
}

status_t resume_thread(thread_id thread)
{
	std::lock_guard lock(sLock);
	std::shared_ptr<ThreadRecord> record = FindRecord(thread);
	if (record == NULL)
		return B_BAD_THREAD_ID;
	if (record->state != State::Suspended)
		return B_BAD_VALUE;
	return Start(record);
}

status_t wait_for_thread(thread_id thread, status_t* exitValue)
{
	if (thread == find_thread(NULL))
		return B_BAD_THREAD_ID;
	std::unique_lock lock(sLock);
	std::shared_ptr<ThreadRecord> record = FindRecord(thread);
	if (record == NULL) {
		auto ended = sEnded.find(thread);
		if (ended == sEnded.end())
			return B_BAD_THREAD_ID;
		if (exitValue != NULL)
			*exitValue = ended->second;
		return B_OK;
	}
	// A thread still suspended would never end: waiting on it starts it.
	if (record->state == State::Suspended) {
		status_t status = Start(record);
		if (status != B_OK)
			return status;
	}
	sChanged.wait(lock, [&] { return record->state == State::Ended; });
	if (exitValue != NULL)
		*exitValue = record->exitValue;
	return B_OK;
}

thread_id find_thread(const char* name)
{
	if (name == NULL) {
		if (tCurrentId == 0)
			tCurrentId = sNextId++;
		return tCurrentId;
	}
	std::lock_guard lock(sLock);
	for (const auto& [id, record] : sThreads) {
		if (strcmp(record->name, name) == 0)
			return id;
	}
	return B_NAME_NOT_FOUND;
}

status_t rename_thread(thread_id thread, const char* newName)
{
	if (newName == NULL)
		return B_BAD_VALUE;
	std::lock_guard lock(sLock);
	std::shared_ptr<ThreadRecord> record = FindRecord(thread);
	if (record == NULL) {
		if (thread != find_thread(NULL))
			return B_BAD_THREAD_ID;
		SetNativeName(pthread_self(), newName);
		return B_OK;
	}
	CopyName(record->name, newName);
	if (record->state == State::Running)
		SetNativeName(record->handle, record->name);
	return B_OK;
}

status_t snooze(bigtime_t microseconds)
{
	// Only threads of spawn_thread() poll in the sense the observer means.
	kit::IdleObserver* observer = tCurrentRecord != NULL ? kit::CurrentIdleObserver() : NULL;
	if (observer != NULL)
		observer->ThreadSnoozing(tCurrentId);
	if (microseconds > 0) {
		timespec remaining = {time_t(microseconds / 1000000), long(microseconds % 1000000) * 1000};
		while (nanosleep(&remaining, &remaining) != 0 && errno == EINTR) {
		}
	}
	if (observer != NULL)
		observer->ThreadAwake(tCurrentId);
	return B_OK;
}

kit::SpawnTag::SpawnTag(int64 tag) : fOuter(tSpawnTag)
{
	tSpawnTag = tag;
}

kit::SpawnTag::~SpawnTag()
{
	tSpawnTag = fOuter;
}

int64 kit::SpawnTag::Inherited()
{
	return tCurrentRecord != NULL ? tCurrentRecord->tag : 0;
}

int32 kit::CountLiveThreads()
{
	std::lock_guard lock(sLock);
	return int32(std::count_if(sThreads.begin(), sThreads.end(),
							   [](const auto& entry) { return Counted(*entry.second); }));
}

std::vector<thread_id> kit::PollingThreads()
{
	std::lock_guard lock(sLock);
	std::vector<thread_id> threads;
	for (const auto& [id, record] : sThreads) {
		if (Counted(*record) && record.get() != tCurrentRecord.get())
			threads.push_back(id);
	}
	return threads;
}

void kit::MarkLooperThread(thread_id thread)
{
	std::lock_guard lock(sLock);
	if (std::shared_ptr<ThreadRecord> record = FindRecord(thread))
		record->looper = true;
}
