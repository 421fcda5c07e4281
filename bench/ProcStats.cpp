#include "ProcStats.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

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
	return double(user + system) * 1000.0 / double(sysconf(_SC_CLK_TCK));
}
