// Drags the red slider of a freshly started picker for a few seconds with
// XTEST and prints what that costs: the picker's CPU per second of dragging,
// and the latency from a pointer move to the preview showing the new red.
//
//   dragprobe [--seconds S] [--period-ms MS] [--scale N] [--inside WINDOW] [--floor]
//             -- program [args...]
//
// --inside WINDOW: the program is a Wayland client of the compositor nested
// in that X window (see firstpaint). --floor: the program has no preview to
// watch (bench/xfloor --drag, bench/wlfloor --drag); only the CPU is measured.
//
// With a device scale N the picker's window is N times larger; the pointer
// then moves N device pixels, one unit, per move.
//
// The pointer sweeps the slider one column per move, so every red value the
// preview shows names the move that asked for it. Two latencies come out:
// catch-up, from each move until the preview shows that move or a later one
// (what a user sees as lag; moves that are overtaken before the slider looks
// count too), and age, from the move the preview shows to its showing.
#include "LaunchWatch.h"
#include "ProcStats.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <unistd.h>
#include <vector>

namespace {

// The picker's layout, in window coordinates: the red slider's column 0, and
// a point inside the preview's swatch.
constexpr int kSliderColumnX = 52;
constexpr int kSliderY = 20;
constexpr int kPreviewX = 355;
constexpr int kPreviewY = 45;

struct Options
{
	double seconds = 5;
	int periodMs = 5;
	int scale = 1;
	Window inside = 0;
	bool floor = false;
	char** command = NULL;
};

bool ParseOptions(int argc, char** argv, Options* options)
{
	for (int i = 1; i < argc; i++) {
		if (strcmp(argv[i], "--") == 0) {
			options->command = i + 1 < argc ? argv + i + 1 : NULL;
			return options->command != NULL;
		}
		if (strcmp(argv[i], "--floor") == 0) {
			options->floor = true;
			continue;
		}
		if (i + 1 >= argc)
			return false;
		if (strcmp(argv[i], "--seconds") == 0)
			options->seconds = atof(argv[++i]);
		else if (strcmp(argv[i], "--period-ms") == 0)
			options->periodMs = atoi(argv[++i]);
		else if (strcmp(argv[i], "--scale") == 0)
			options->scale = atoi(argv[++i]);
		else if (strcmp(argv[i], "--inside") == 0)
			options->inside = Window(strtoul(argv[++i], NULL, 0));
		else
			return false;
	}
	return false;
}

double Percentile(std::vector<double> values, double fraction)
{
	if (values.empty())
		return -1;
	std::sort(values.begin(), values.end());
	return values[size_t(fraction * double(values.size() - 1) + 0.5)];
}

class Probe
{
public:
	// The picker's window lies at (x, y) in `window`, the compositor's when nested.
	Probe(Display* display, Window window, int x, int y, int scale)
		: fDisplay(display), fWindow(window), fX(x), fY(y), fScale(scale)
	{
		Window child;
		XTranslateCoordinates(fDisplay, fWindow, DefaultRootWindow(fDisplay), x, y, &fLeft, &fTop,
							  &child);
		int damageError = 0;
		XDamageQueryExtension(fDisplay, &fDamageEvent, &damageError);
		fLastMove.fill(kNone);
		fShownRed = PreviewRed();
	}

	// The press is not a move of the drag: the preview shows no change for it.
	void Press(int value)
	{
		Warp(value);
		XTestFakeButtonEvent(fDisplay, 1, True, CurrentTime);
		XFlush(fDisplay);
	}

	void Release()
	{
		XTestFakeButtonEvent(fDisplay, 1, False, CurrentTime);
		XFlush(fDisplay);
	}

	void MoveTo(int value)
	{
		XTestFakeMotionEvent(fDisplay, -1, SliderX(value), fTop + kSliderY * fScale, CurrentTime);
		XFlush(fDisplay);
		fLastMove[size_t(value)] = fMovedAt.size();
		fMovedAt.push_back(NowMs());
	}

	// Handles what the server reports until the given time.
	void WatchUntil(double until)
	{
		pollfd connection = {ConnectionNumber(fDisplay), POLLIN, 0};
		for (;;) {
			while (XPending(fDisplay) > 0) {
				XEvent event;
				XNextEvent(fDisplay, &event);
				HandleEvent(event);
			}
			const double left = until - NowMs();
			if (left <= 0)
				return;
			poll(&connection, 1, int(left) + 1);
		}
	}

	const std::vector<double>& CatchUps() const { return fCatchUps; }
	const std::vector<double>& Ages() const { return fAges; }

private:
	void Warp(int value)
	{
		XTestFakeMotionEvent(fDisplay, -1, SliderX(value), fTop + kSliderY * fScale, CurrentTime);
		XFlush(fDisplay);
	}

	int SliderX(int value) const { return fLeft + (kSliderColumnX + value) * fScale; }

	void HandleEvent(const XEvent& event)
	{
		if (event.type != fDamageEvent + XDamageNotify)
			return;
		const double when = NowMs();
		const auto& damaged = reinterpret_cast<const XDamageNotifyEvent&>(event);
		XDamageSubtract(fDisplay, damaged.damage, None, None);
		if (damaged.drawable != fWindow)
			return;
		const int red = PreviewRed();
		if (red < 0 || red == fShownRed)
			return;
		fShownRed = red;
		const size_t shown = fLastMove[size_t(red)];
		if (shown == kNone || (fCaughtUp != kNone && shown <= fCaughtUp))
			return;
		fAges.push_back(when - fMovedAt[shown]);
		for (size_t move = fCaughtUp == kNone ? 0 : fCaughtUp + 1; move <= shown; move++)
			fCatchUps.push_back(when - fMovedAt[move]);
		fCaughtUp = shown;
	}

	int PreviewRed()
	{
		XImage* image = XGetImage(fDisplay, fWindow, fX + kPreviewX * fScale,
								  fY + kPreviewY * fScale, 1, 1, AllPlanes, ZPixmap);
		if (image == NULL)
			return -1;
		const unsigned long mask = image->red_mask;
		const unsigned long pixel = XGetPixel(image, 0, 0) & mask;
		XDestroyImage(image);
		if (mask == 0)
			return -1;
		return int((pixel >> __builtin_ctzl(mask)) & 0xFF);
	}

	Display* fDisplay;
	Window fWindow;
	int fX;
	int fY;
	int fScale;
	int fDamageEvent = 0;
	int fLeft = 0;
	int fTop = 0;
	static constexpr size_t kNone = ~size_t(0);

	int fShownRed = -1;
	std::vector<double> fMovedAt;	   // by move
	std::array<size_t, 256> fLastMove; // by red value: its latest move
	size_t fCaughtUp = kNone;		   // the latest move the preview showed
	std::vector<double> fCatchUps;
	std::vector<double> fAges;
};

} // namespace

int main(int argc, char** argv)
{
	Options options;
	if (!ParseOptions(argc, argv, &options) || options.periodMs <= 0 || options.scale < 1) {
		fprintf(stderr, "usage: dragprobe [--seconds S] [--period-ms MS] [--scale N] [--inside "
						"WINDOW] [--floor] -- program [args...]\n");
		return 2;
	}
	Display* display = XOpenDisplay(NULL);
	int ignored = 0;
	if (display == NULL || !XTestQueryExtension(display, &ignored, &ignored, &ignored, &ignored)) {
		fprintf(stderr, "dragprobe: no display with XTEST\n");
		return 1;
	}
	LaunchWatch watch(display);
	if (options.inside != 0)
		watch.WatchInside(options.inside);
	Launch launch;
	if (!watch.Start(options.command, 20000, &launch)) {
		fprintf(stderr, "dragprobe: %s showed no painted window\n", options.command[0]);
		watch.Stop(launch);
		return 1;
	}

	Probe probe(display, launch.window, launch.contentX, launch.contentY, options.scale);
	probe.WatchUntil(NowMs() + 500);
	probe.Press(0);
	probe.WatchUntil(NowMs() + 200);

	const double cpuBefore = ReadCpuMs(launch.pid);
	// Exact where the tick counts are not; every thread of the drag lives throughout it.
	const Activity activityBefore = ReadActivity(launch.pid);
	const double start = NowMs();
	const long moves = long(options.seconds * 1000 / options.periodMs);
	int value = 0;
	int step = 1;
	for (long move = 1; move <= moves; move++) {
		if (value + step < 0 || value + step > 255)
			step = -step;
		value += step;
		probe.MoveTo(value);
		probe.WatchUntil(start + double(move * options.periodMs));
	}
	const double cpuAfter = ReadCpuMs(launch.pid);
	const Activity activityAfter = ReadActivity(launch.pid);
	const double dragged = NowMs() - start;
	probe.WatchUntil(NowMs() + 100);
	probe.Release();
	probe.WatchUntil(NowMs() + 100);
	watch.Stop(launch);
	XCloseDisplay(display);

	const std::vector<double>& catchUps = probe.CatchUps();
	const std::vector<double>& ages = probe.Ages();
	printf("drag_cpu_pct=%.1f drag_sched_pct=%.2f drag_switches_per_s=%.0f catchup_p50_ms=%.1f "
		   "catchup_p95_ms=%.1f age_p50_ms=%.1f age_p95_ms=%.1f changes=%zu moves=%ld\n",
		   (cpuAfter - cpuBefore) * 100.0 / dragged,
		   (activityAfter.cpuMs - activityBefore.cpuMs) * 100.0 / dragged,
		   double(activityAfter.switches - activityBefore.switches) * 1000.0 / dragged,
		   Percentile(catchUps, 0.50), Percentile(catchUps, 0.95), Percentile(ages, 0.50),
		   Percentile(ages, 0.95), ages.size(), moves);
	return ages.empty() && !options.floor ? 1 : 0;
}
