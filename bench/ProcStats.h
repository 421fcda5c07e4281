#ifndef QUELVA_BENCH_PROC_STATS_H
#define QUELVA_BENCH_PROC_STATS_H

// What /proc says about a running process.

#include <sys/types.h>

struct Memory
{
	long pssKiB = -1;
	long rssKiB = -1;
};

// Proportional and resident set size, all mappings summed.
Memory ReadMemory(pid_t pid);

// User plus system time of all its threads so far, in milliseconds (the
// kernel counts in clock ticks, 10 ms as a rule); -1 when it cannot be read.
double ReadCpuMs(pid_t pid);

// Time on a CPU and context switches, summed over the threads alive now, from
// the scheduler's own counts: exact where ReadCpuMs() is counted in ticks,
// but blind to threads that have ended. For watching an idle process.
struct Activity
{
	double cpuMs = 0;
	long switches = 0;
};
Activity ReadActivity(pid_t pid);

#endif
