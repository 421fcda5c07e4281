/*
 * Reads a process's memory, CPU time and scheduling counts from text files under /proc. The
 * readers open their files anew on each call and keep no state in between, so a caller gets the
 * figure for an interval by subtracting two readings. When the process is gone the defaults come
 * back: -1 for memory and for tick time, but zeros for activity.
 */
#include "ProcStats.h"

#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <string>
#include <unistd.h>

namespace {

void AddThreadActivity(const std::string& task, Activity* activity)
{
	if (FILE* file = fopen((task + "/schedstat").c_str(), "r")) {
		unsigned long long onCpuNs = 0;
		// The first field is the time on a CPU in nanoseconds: 2500000 adds 2.5 ms.
		if (fscanf(file, "%llu", &onCpuNs) == 1)
			activity->cpuMs += double(onCpuNs) / 1e6;
		fclose(file);
	}
	FILE* file = fopen((task + "/status").c_str(), "r");
	if (file == NULL)
		return;
	char line[256];
	while (fgets(line, sizeof(line), file) != NULL) {
		long count = 0;
		// The match starts at the beginning of the line, so the first pattern does not take a
		// "nonvoluntary" line.
		if (sscanf(line, "voluntary_ctxt_switches: %ld", &count) == 1 ||
			sscanf(line, "nonvoluntary_ctxt_switches: %ld", &count) == 1)
			activity->switches += count;
	}
	fclose(file);
}

} // namespace

Memory ReadMemory(pid_t pid)
{
	Memory memory;
	const std::string path = "/proc/" + std::to_string(pid) + "/smaps_rollup";
	FILE* file = fopen(path.c_str(), "r");
	if (file == NULL)
		return memory;
	char line[256];
	while (fgets(line, sizeof(line), file) != NULL) {
		long kib = 0;
		if (sscanf(line, "Rss: %ld kB", &kib) == 1)
			memory.rssKiB = kib;
		else if (sscanf(line, "Pss: %ld kB", &kib) == 1)
			memory.pssKiB = kib;
	}
	fclose(file);
	return memory;
}

double ReadCpuMs(pid_t pid)
{
	const std::string path = "/proc/" + std::to_string(pid) + "/stat";
	FILE* file = fopen(path.c_str(), "r");
	if (file == NULL)
		return -1;
	char line[1024];
	const bool read = fgets(line, sizeof(line), file) != NULL;
	fclose(file);
	// The command name may hold spaces and parentheses; the fields after
	// the last ')' are plain numbers. utime and stime are the 12th and 13th.
	const char* fields = read ? strrchr(line, ')') : NULL;
	if (fields == NULL)
		return -1;
	unsigned long user = 0;
	unsigned long system = 0;
	if (sscanf(fields + 1, " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &user,
			   &system) != 2)
		return -1;
	// At 100 ticks per second, 7 user and 3 system ticks make 100 ms.
	return double(user + system) * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

Activity ReadActivity(pid_t pid)
{
	Activity activity;
	const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
	DIR* dir = opendir(tasks.c_str());
	if (dir == NULL)
		return activity;
	while (const dirent* entry = readdir(dir)) {
		if (entry->d_name[0] != '.')
			AddThreadActivity(tasks + "/" + entry->d_name, &activity);
	}
	closedir(dir);
	return activity;
}
