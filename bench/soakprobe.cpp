// Drives a running picker with XTEST for a long while and prints its resident
// memory and open descriptors as it goes: at the start, every 1000 rounds and
// at the end. Each round waits for what it did to show, so nothing piles up.
//
//   soakprobe menus N PID       N context menus, opened and dismissed with Escape
//   soakprobe drags N PID       N drags, the preview onto well 0 and well 0 onto
//                               well 1 in turn, each with a new red
//   soakprobe out N PID X Y FILE
//                               N drags of the preview to the screen point (X, Y),
//                               each waiting for FILE to hold one more "drop " line
//   soakprobe set RED WELL PID  red typed in with the slider, then the preview
//                               dropped on WELL (0-9)
//
// Runs without a window manager: the picker's window is a child of the root
// named "Quelva", and its menu is the next window mapped on the root.
#include "LaunchWatch.h"
#include "ProcStats.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <poll.h>
#include <string>
#include <unistd.h>

namespace {

// The picker's layout, in window coordinates.
constexpr int kSliderColumnX = 52; // the red slider's column for red 0
constexpr int kSliderY = 20;
constexpr int kPreviewX = 355;
constexpr int kPreviewY = 45;
constexpr int kBackgroundX = 200;
constexpr int kBackgroundY = 90;
constexpr int kWellY = 110;
constexpr int kReportEvery = 1000;
constexpr int kWaitMs = 5000;

int WellX(int index)
{
	return 20 + 30 * index;
}

long CountFds(pid_t pid)
{
	const std::string path = "/proc/" + std::to_string(pid) + "/fd";
	DIR* dir = opendir(path.c_str());
	if (dir == NULL)
		return -1;
	long count = 0;
	while (dirent* entry = readdir(dir))
		if (entry->d_name[0] != '.')
			count++;
	closedir(dir);
	return count;
}

long CountDropLines(const char* path)
{
	std::ifstream file(path);
	std::string line;
	long count = 0;
	while (std::getline(file, line))
		if (line.rfind("drop ", 0) == 0)
			count++;
	return count;
}

class Soak
{
public:
	Soak(Display* display, Window window, pid_t pid) : fDisplay(display), fWindow(window), fPid(pid)
	{
		Window child;
		XTranslateCoordinates(fDisplay, fWindow, DefaultRootWindow(fDisplay), 0, 0, &fLeft, &fTop,
							  &child);
		XSelectInput(fDisplay, DefaultRootWindow(fDisplay), SubstructureNotifyMask);
	}

	void Report(const char* stage, long done)
	{
		printf("stage=%s done=%ld rss_kib=%ld fds=%ld alive=%s\n", stage, done,
			   ReadMemory(fPid).rssKiB, CountFds(fPid), kill(fPid, 0) == 0 ? "yes" : "no");
		fflush(stdout);
	}

	// A right click on the background, then Escape once the menu shows.
	bool OpenMenu()
	{
		const Window menu = ClickForMenu();
		if (menu == 0) {
			fprintf(stderr, "soakprobe: no menu mapped\n");
			return false;
		}
		const KeyCode escape = XKeysymToKeycode(fDisplay, XK_Escape);
		// The first Escape must close it; one that does not is counted, and
		// Escape sent again until it does.
		const double until = NowMs() + kWaitMs;
		while (NowMs() < until) {
			XTestFakeKeyEvent(fDisplay, escape, True, CurrentTime);
			XTestFakeKeyEvent(fDisplay, escape, False, CurrentTime);
			XFlush(fDisplay);
			if (WaitForUnmap(menu, 50))
				return true;
			fEscapesAgain++;
		}
		return false;
	}

	long EscapesAgain() const { return fEscapesAgain; }
	long ClicksAgain() const { return fClicksAgain; }

	// Sets red with a click on its slider and waits for the preview to show it.
	// Clicks again, as for a menu, when the first click is lost.
	bool SetRed(int red)
	{
		WaitForFreePointer();
		MoveTo(kSliderColumnX + red, kSliderY);
		for (int attempt = 0; attempt < 5; attempt++) {
			if (attempt > 0)
				fClicksAgain++;
			XTestFakeButtonEvent(fDisplay, 1, True, CurrentTime);
			XTestFakeButtonEvent(fDisplay, 1, False, CurrentTime);
			XFlush(fDisplay);
			if (WaitForRed(kPreviewX, kPreviewY, red, 1000))
				return true;
			fprintf(stderr, "soakprobe: a click for red %d was lost; the preview shows red %d\n",
					red, Red(kPreviewX, kPreviewY));
		}
		return false;
	}

	bool DragToWell(int fromX, int fromY, int well, int red)
	{
		Drag(fLeft + fromX, fTop + fromY, fLeft + WellX(well), fTop + kWellY);
		return WaitForRed(WellX(well), kWellY, red);
	}

	bool DragOut(int x, int y, const char* file, long drops)
	{
		Drag(fLeft + kPreviewX, fTop + kPreviewY, x, y);
		const double until = NowMs() + kWaitMs;
		while (CountDropLines(file) < drops) {
			if (NowMs() > until)
				return false;
			usleep(5000);
		}
		return true;
	}

	int Red(int x, int y)
	{
		XImage* image = XGetImage(fDisplay, fWindow, x, y, 1, 1, AllPlanes, ZPixmap);
		if (image == NULL)
			return -1;
		const unsigned long mask = image->red_mask;
		const unsigned long pixel = XGetPixel(image, 0, 0) & mask;
		XDestroyImage(image);
		if (mask == 0)
			return -1;
		return int((pixel >> __builtin_ctzl(mask)) & 0xFF);
	}

private:
	void MoveTo(int x, int y)
	{
		XTestFakeMotionEvent(fDisplay, -1, fLeft + x, fTop + y, CurrentTime);
		XFlush(fDisplay);
	}

	// Pressed, moved in steps a little apart, held a moment over the target
	// so that it can answer, and released.
	void Drag(int x1, int y1, int x2, int y2)
	{
		constexpr int kSteps = 8;
		WaitForFreePointer();
		XTestFakeMotionEvent(fDisplay, -1, x1, y1, CurrentTime);
		XTestFakeButtonEvent(fDisplay, 1, True, CurrentTime);
		XFlush(fDisplay);
		Pause(10);
		for (int i = 1; i <= kSteps; i++) {
			XTestFakeMotionEvent(fDisplay, -1, x1 + (x2 - x1) * i / kSteps,
								 y1 + (y2 - y1) * i / kSteps, CurrentTime);
			XFlush(fDisplay);
			Pause(5);
		}
		Pause(30);
		XTestFakeButtonEvent(fDisplay, 1, False, CurrentTime);
		XFlush(fDisplay);
	}

	// A drop or a closed menu shows before the picker lets go of its pointer
	// grab, and a press that comes in between is lost. A hand is never that
	// quick: wait until the probe could take the pointer itself.
	void WaitForFreePointer()
	{
		const Window root = DefaultRootWindow(fDisplay);
		const double until = NowMs() + kWaitMs;
		while (XGrabPointer(fDisplay, root, False, 0, GrabModeAsync, GrabModeAsync, None, None,
							CurrentTime) != GrabSuccess) {
			if (NowMs() > until)
				return;
			usleep(1000);
		}
		XUngrabPointer(fDisplay, CurrentTime);
		XSync(fDisplay, False);
	}

	void Pause(int ms)
	{
		XSync(fDisplay, False);
		usleep(useconds_t(ms) * 1000);
	}

	bool WaitForRed(int x, int y, int red, int timeoutMs = kWaitMs)
	{
		const double until = NowMs() + timeoutMs;
		while (Red(x, y) != red) {
			if (NowMs() > until)
				return false;
			usleep(1000);
		}
		return true;
	}

	void Drain()
	{
		while (XPending(fDisplay) > 0) {
			XEvent event;
			XNextEvent(fDisplay, &event);
		}
	}

	// A press that opens no menu is a fault: counted, and pressed again a
	// second later, a few times before giving up.
	Window ClickForMenu()
	{
		WaitForFreePointer();
		Drain();
		MoveTo(kBackgroundX, kBackgroundY);
		for (int attempt = 0; attempt < 5; attempt++) {
			if (attempt > 0)
				fClicksAgain++;
			XTestFakeButtonEvent(fDisplay, 3, True, CurrentTime);
			XFlush(fDisplay);
			const Window menu = WaitForMap(1000);
			XTestFakeButtonEvent(fDisplay, 3, False, CurrentTime);
			XFlush(fDisplay);
			if (menu != 0)
				return menu;
		}
		return 0;
	}

	// The next window mapped on the root, or 0 when none comes in time.
	Window WaitForMap(int timeoutMs)
	{
		XEvent event;
		if (!NextEvent([](const XEvent& e, Window) { return e.type == MapNotify; }, 0, &event,
					   timeoutMs))
			return 0;
		return event.xmap.window;
	}

	bool WaitForUnmap(Window window, int timeoutMs)
	{
		XEvent event;
		return NextEvent(
			[](const XEvent& e, Window w) {
				return (e.type == UnmapNotify && e.xunmap.window == w) ||
					   (e.type == DestroyNotify && e.xdestroywindow.window == w);
			},
			window, &event, timeoutMs);
	}

	bool NextEvent(bool (*matches)(const XEvent&, Window), Window window, XEvent* event,
				   int timeoutMs)
	{
		const double until = NowMs() + timeoutMs;
		pollfd connection = {ConnectionNumber(fDisplay), POLLIN, 0};
		for (;;) {
			while (XPending(fDisplay) > 0) {
				XNextEvent(fDisplay, event);
				if (matches(*event, window))
					return true;
			}
			const double left = until - NowMs();
			if (left <= 0)
				return false;
			poll(&connection, 1, int(left) + 1);
		}
	}

	Display* fDisplay;
	Window fWindow;
	pid_t fPid;
	int fLeft = 0;
	int fTop = 0;
	long fEscapesAgain = 0;
	long fClicksAgain = 0;
};

Window FindPicker(Display* display)
{
	Window root, parent, *children = NULL;
	unsigned int count = 0;
	if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
		return 0;
	Window found = 0;
	for (unsigned int i = 0; i < count && found == 0; i++) {
		char* name = NULL;
		if (XFetchName(display, children[i], &name) && name != NULL) {
			if (strcmp(name, "Quelva") == 0)
				found = children[i];
			XFree(name);
		}
	}
	XFree(children);
	return found;
}

// The next red for a round: never the one before, never 0 (the wells start black).
int NextRed(long round)
{
	return 1 + int(round % 255);
}

int Menus(Soak& soak, long count)
{
	soak.Report("menus", 0);
	for (long done = 1; done <= count; done++) {
		if (!soak.OpenMenu()) {
			fprintf(stderr, "soakprobe: menu %ld did not open and close\n", done);
			soak.Report("menus", done - 1);
			return 1;
		}
		if (done % kReportEvery == 0 && done != count)
			soak.Report("menus", done);
	}
	soak.Report("menus", count);
	printf("escapes_repeated=%ld clicks_repeated=%ld\n", soak.EscapesAgain(), soak.ClicksAgain());
	return 0;
}

int Drags(Soak& soak, long count)
{
	soak.Report("drags", 0);
	long missed = 0;
	for (long done = 1; done <= count; done++) {
		const long round = (done + 1) / 2;
		const int red = NextRed(round);
		if (done % 2 == 1 && !soak.SetRed(red)) {
			fprintf(stderr, "soakprobe: the preview never showed red %d\n", red);
			soak.Report("drags", done - 1);
			return 1;
		}
		const bool ok = done % 2 == 1 ? soak.DragToWell(kPreviewX, kPreviewY, 0, red)
									  : soak.DragToWell(WellX(0), kWellY, 1, red);
		if (!ok)
			fprintf(stderr, "soakprobe: drag %ld showed no drop\n", done);
		if (!ok && ++missed > 10) {
			fprintf(stderr, "soakprobe: more than 10 drags showed no drop; the last, %ld\n", done);
			soak.Report("drags", done);
			return 1;
		}
		if (done % kReportEvery == 0 && done != count)
			soak.Report("drags", done);
	}
	soak.Report("drags", count);
	printf("missed_drops=%ld clicks_repeated=%ld\n", missed, soak.ClicksAgain());
	return 0;
}

int Out(Soak& soak, long count, int x, int y, const char* file)
{
	const long before = CountDropLines(file);
	soak.Report("out", 0);
	long missed = 0;
	for (long done = 1; done <= count; done++) {
		if (!soak.DragOut(x, y, file, before + done - missed) && ++missed > 10) {
			fprintf(stderr, "soakprobe: more than 10 drags out were not dropped; the last, %ld\n",
					done);
			soak.Report("out", done);
			return 1;
		}
		if (done % kReportEvery == 0 && done != count)
			soak.Report("out", done);
	}
	soak.Report("out", count);
	printf("missed_drops=%ld\n", missed);
	return 0;
}

int Usage()
{
	fprintf(stderr, "usage: soakprobe menus N PID | drags N PID | out N PID X Y FILE"
					" | set RED WELL PID\n");
	return 2;
}

} // namespace

int main(int argc, char** argv)
{
	if (argc < 4)
		return Usage();
	const std::string mode = argv[1];
	const long count = atol(argv[2]);
	const bool set = mode == "set";
	if (set && argc != 5)
		return Usage();
	const pid_t pid = pid_t(atol(argv[set ? 4 : 3]));
	Display* display = XOpenDisplay(NULL);
	int ignored = 0;
	if (display == NULL || !XTestQueryExtension(display, &ignored, &ignored, &ignored, &ignored)) {
		fprintf(stderr, "soakprobe: no display with XTEST\n");
		return 1;
	}
	const Window window = FindPicker(display);
	if (window == 0) {
		fprintf(stderr, "soakprobe: no window named Quelva\n");
		return 1;
	}
	Soak soak(display, window, pid);
	int status = 2;
	if (mode == "menus" && argc == 4)
		status = Menus(soak, count);
	else if (mode == "drags" && argc == 4)
		status = Drags(soak, count);
	else if (mode == "out" && argc == 7)
		status = Out(soak, count, atoi(argv[4]), atoi(argv[5]), argv[6]);
	else if (set)
		status = soak.SetRed(int(count)) &&
						 soak.DragToWell(kPreviewX, kPreviewY, atoi(argv[3]), int(count))
					 ? 0
					 : 1;
	else
		Usage();
	XCloseDisplay(display);
	return status;
}
