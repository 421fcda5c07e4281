// Starts a program on the X server in $DISPLAY and prints one line of figures:
// time to its first painted window, its memory 1.5 s later, and the CPU it
// uses in the idle seconds after that.
//
//   firstpaint [--settle MS] [--idle MS] [--timeout MS] [--inside WINDOW] [--smaps FILE]
//              -- program [args...]
//
// With --smaps, a copy of the program's /proc/PID/smaps as its memory was read.
//
// With --inside, the program is a Wayland client of the compositor whose
// window on the X server that is (weston's, nested): painted is when the
// compositor shows it, and there is no map to time (map_ms=0).
//
// Prints "paint_ms=... map_ms=... pss_kib=... rss_kib=... idle_cpu_ms=...
// idle_sched_ms=... idle_switches=... life_cpu_ms=...": the idle CPU as the
// kernel's ticks count it, then exactly, how often the threads were switched
// meanwhile, and the CPU of the program's whole life. With nothing spent
// while idle that last is what start-up cost, and unlike the time to the
// first paint it hardly moves with the machine's load.
#include "LaunchWatch.h"
#include "ProcStats.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

struct Options
{
	int settleMs = 1500;
	int idleMs = 5000;
	int timeoutMs = 20000;
	Window inside = 0;
	const char* smaps = NULL;
	char** command = NULL;
};

bool ParseOptions(int argc, char** argv, Options* options)
{
	for (int i = 1; i < argc; i++) {
		if (strcmp(argv[i], "--") == 0) {
			options->command = i + 1 < argc ? argv + i + 1 : NULL;
			return options->command != NULL;
		}
		if (i + 1 >= argc)
			return false;
		if (strcmp(argv[i], "--inside") == 0) {
			options->inside = Window(strtoul(argv[++i], NULL, 0));
			continue;
		}
		if (strcmp(argv[i], "--smaps") == 0) {
			options->smaps = argv[++i];
			continue;
		}
		int* value = strcmp(argv[i], "--settle") == 0	 ? &options->settleMs
					 : strcmp(argv[i], "--idle") == 0	 ? &options->idleMs
					 : strcmp(argv[i], "--timeout") == 0 ? &options->timeoutMs
														 : NULL;
		if (value == NULL)
			return false;
		*value = atoi(argv[++i]);
	}
	return false;
}

void CopySmaps(pid_t pid, const char* to)
{
	const std::string from = "/proc/" + std::to_string(pid) + "/smaps";
	FILE* in = fopen(from.c_str(), "r");
	FILE* out = fopen(to, "w");
	char buffer[4096];
	size_t got = 0;
	while (in != NULL && out != NULL && (got = fread(buffer, 1, sizeof(buffer), in)) > 0)
		fwrite(buffer, 1, got, out);
	if (in != NULL)
		fclose(in);
	if (out != NULL)
		fclose(out);
}

void SleepMs(int ms)
{
	usleep(useconds_t(ms) * 1000);
}

} // namespace

int main(int argc, char** argv)
{
	Options options;
	if (!ParseOptions(argc, argv, &options)) {
		fprintf(stderr, "usage: firstpaint [--settle MS] [--idle MS] [--timeout MS] [--inside "
						"WINDOW] [--smaps FILE] -- program [args...]\n");
		return 2;
	}
	Display* display = XOpenDisplay(NULL);
	if (display == NULL) {
		fprintf(stderr, "firstpaint: cannot open the display\n");
		return 1;
	}

	LaunchWatch watch(display);
	if (options.inside != 0)
		watch.WatchInside(options.inside);
	Launch launch;
	if (!watch.Start(options.command, options.timeoutMs, &launch)) {
		fprintf(stderr, "firstpaint: %s showed no painted window\n", options.command[0]);
		watch.Stop(launch);
		return 1;
	}
	SleepMs(options.settleMs);
	const Memory memory = ReadMemory(launch.pid);
	if (options.smaps != NULL)
		CopySmaps(launch.pid, options.smaps);
	const double cpuBefore = ReadCpuMs(launch.pid);
	const Activity activityBefore = ReadActivity(launch.pid);
	SleepMs(options.idleMs);
	const double cpuAfter = ReadCpuMs(launch.pid);
	const Activity activityAfter = ReadActivity(launch.pid);
	const double lifeCpuMs = watch.Stop(launch);
	XCloseDisplay(display);

	printf("paint_ms=%.1f map_ms=%.1f pss_kib=%ld rss_kib=%ld idle_cpu_ms=%.0f idle_sched_ms=%.3f "
		   "idle_switches=%ld life_cpu_ms=%.1f\n",
		   launch.paintedMs, launch.mappedMs, memory.pssKiB, memory.rssKiB, cpuAfter - cpuBefore,
		   activityAfter.cpuMs - activityBefore.cpuMs,
		   activityAfter.switches - activityBefore.switches, lifeCpuMs);
	return 0;
}
