/*
 * Microseconds from the monotonic clock, unaffected by jumps in wall-clock time.
 */
#include <OS.h>

#include <ctime>

bigtime_t system_time()
{
	timespec now;
	clock_gettime(CLOCK_MONOTONIC, &now);
	return bigtime_t(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}
