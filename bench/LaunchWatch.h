#ifndef QUELVA_BENCH_LAUNCH_WATCH_H
#define QUELVA_BENCH_LAUNCH_WATCH_H

// Starts a program and follows it on the X server until its first top-level
// window is mapped and painted. Runs without a window manager, so top-level
// windows are the root's children. Or, for a Wayland client, follows the
// window of a compositor nested in the X server until it shows the client:
// that window shows one color while the compositor has no client on it.

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xdamage.h>

#include <sys/types.h>

#include <map>

struct Launch
{
	pid_t pid = -1;
	Window window = 0;
	double mappedMs = 0;  // from the fork to the MapNotify
	double paintedMs = 0; // from the fork to the first damage that leaves the window painted
	// Where, inside the window, what was painted starts: the compositor's
	// window is larger than its client's.
	int contentX = 0;
	int contentY = 0;
};

class LaunchWatch
{
public:
	explicit LaunchWatch(Display* display);

	// Watch the nested compositor's window instead of new top-level windows.
	void WatchInside(Window compositor);

	// argv ends with a null pointer. The program runs in a process group of
	// its own, so that Stop() ends whatever it started too. Call Stop()
	// after every Start(), whatever it returned.
	bool Start(char* const argv[], int timeoutMs, Launch* launch);
	// Ends the program; returns the CPU it used over its whole life, all its
	// threads included, in milliseconds (-1 when none was started).
	double Stop(const Launch& launch);

private:
	bool HandleEvent(const XEvent& event, Launch* launch);
	void Track(Window window);
	bool WaitUntilOneColor(Window window, int timeoutMs);
	bool ShowsMoreThanOneColor(Window window);
	void FindContent(Window window, Launch* launch);
	XImage* ReadVisible(Window window);
	void Release(XImage* image);
	void AttachScreenful();
	XImage* Read(Window window, const XWindowAttributes& attributes, int x, int y, int width,
				 int height);

	Display* fDisplay;
	// A screenful of shared memory to read windows through, when the server
	// offers it: no copy through the socket, and its pages touched once. It
	// goes with the process and its connection.
	XShmSegmentInfo fShm = {};
	bool fShared = false;
	int fDamageEvent = 0;
	double fStart = 0;
	Window fCompositor = 0;
	std::map<Window, Damage> fTracked;
};

// Monotonic clock in milliseconds.
double NowMs();

#endif
