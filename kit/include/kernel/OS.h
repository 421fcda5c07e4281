/*
 * Declares thread and timing calls. The usual order is spawn_thread(), resume_thread(), then
 * wait_for_thread(), which hands back the thread's exit value. Priorities rise with their number,
 * and snooze() takes microseconds.
 */
#ifndef _OS_H
#define _OS_H

#include <SupportDefs.h>

typedef int32 thread_id;
typedef int32 (*thread_func)(void* data);

#define B_OS_NAME_LENGTH 32

enum {
	B_IDLE_PRIORITY = 0,
	B_LOWEST_ACTIVE_PRIORITY = 1,
	B_LOW_PRIORITY = 5,
	B_NORMAL_PRIORITY = 10,
	B_DISPLAY_PRIORITY = 15,
	B_URGENT_DISPLAY_PRIORITY = 20,
	B_REAL_TIME_DISPLAY_PRIORITY = 100,
	B_URGENT_PRIORITY = 110,
	B_REAL_TIME_PRIORITY = 120
};

// Threads start suspended; resume_thread lets them run.
thread_id spawn_thread(thread_func function, const char* name, int32 priority, void* data);
status_t resume_thread(thread_id thread);
status_t wait_for_thread(thread_id thread, status_t* exitValue);
thread_id find_thread(const char* name); // NULL: the calling thread
status_t rename_thread(thread_id thread, const char* newName);

status_t snooze(bigtime_t microseconds);
bigtime_t system_time();

#endif
