#include "LaunchWatch.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/resource.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Windows of the program may vanish at any time; what fails on them is of no
// interest to a watcher.
int IgnoreErrors(Display*, XErrorEvent*)
{
	return 0;
}

} // namespace

double NowMs()
{
	timespec now;
	clock_gettime(CLOCK_MONOTONIC, &now);
	return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

LaunchWatch::LaunchWatch(Display* display) : fDisplay(display)
{
	XSetErrorHandler(IgnoreErrors);
	int damageError = 0;
	XDamageQueryExtension(fDisplay, &fDamageEvent, &damageError);
	XSelectInput(fDisplay, DefaultRootWindow(fDisplay), SubstructureNotifyMask);
	AttachScreenful();
	XSync(fDisplay, False);
}

void LaunchWatch::AttachScreenful()
{
	if (!XShmQueryExtension(fDisplay))
		return;
	Screen* screen = DefaultScreenOfDisplay(fDisplay);
	const size_t bytes = size_t(WidthOfScreen(screen)) * size_t(HeightOfScreen(screen)) * 4;
	fShm.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
	if (fShm.shmid < 0)
		return;
	fShm.shmaddr = static_cast<char*>(shmat(fShm.shmid, nullptr, 0));
	shmctl(fShm.shmid, IPC_RMID, nullptr);
	if (fShm.shmaddr == reinterpret_cast<char*>(-1))
		return;
	memset(fShm.shmaddr, 0, bytes);
	fShm.readOnly = False;
	fShared = XShmAttach(fDisplay, &fShm) != 0;
	if (!fShared) {
		shmdt(fShm.shmaddr);
		return;
	}
	// One read of the whole screen, so that the server too has touched every
	// page before the first measurement.
	XImage* image = XShmCreateImage(
		fDisplay, DefaultVisualOfScreen(screen), unsigned(DefaultDepthOfScreen(screen)), ZPixmap,
		fShm.shmaddr, &fShm, unsigned(WidthOfScreen(screen)), unsigned(HeightOfScreen(screen)));
	if (image == NULL)
		return;
	XShmGetImage(fDisplay, RootWindowOfScreen(screen), image, 0, 0, AllPlanes);
	image->data = NULL;
	XDestroyImage(image);
}

void LaunchWatch::WatchInside(Window compositor)
{
	fCompositor = compositor;
	Track(compositor);
	XSync(fDisplay, False);
}

bool LaunchWatch::Start(char* const argv[], int timeoutMs, Launch* launch)
{
	*launch = Launch();
	// The compositor takes a moment to take the last client's window away.
	if (fCompositor != 0 && !WaitUntilOneColor(fCompositor, timeoutMs))
		return false;
	fStart = NowMs();
	const pid_t pid = fork();
	if (pid < 0)
		return false;
	if (pid == 0) {
		setpgid(0, 0);
		execvp(argv[0], argv);
		_exit(127);
	}
	setpgid(pid, pid);
	launch->pid = pid;
	launch->window = fCompositor;

	const double deadline = fStart + timeoutMs;
	pollfd connection = {ConnectionNumber(fDisplay), POLLIN, 0};
	for (;;) {
		while (XPending(fDisplay) > 0) {
			XEvent event;
			XNextEvent(fDisplay, &event);
			if (HandleEvent(event, launch))
				return true;
		}
		int status = 0;
		if (waitpid(pid, &status, WNOHANG) == pid) {
			launch->pid = -1;
			return false;
		}
		const double left = deadline - NowMs();
		if (left <= 0)
			return false;
		poll(&connection, 1, left < 50 ? int(left) + 1 : 50);
	}
}

bool LaunchWatch::WaitUntilOneColor(Window window, int timeoutMs)
{
	const double deadline = NowMs() + timeoutMs;
	pollfd connection = {ConnectionNumber(fDisplay), POLLIN, 0};
	while (ShowsMoreThanOneColor(window)) {
		const double left = deadline - NowMs();
		if (left <= 0)
			return false;
		poll(&connection, 1, left < 20 ? int(left) + 1 : 20);
		while (XPending(fDisplay) > 0) {
			XEvent event;
			XNextEvent(fDisplay, &event);
			if (event.type == fDamageEvent + XDamageNotify)
				XDamageSubtract(fDisplay, reinterpret_cast<const XDamageNotifyEvent&>(event).damage,
								None, None);
		}
	}
	return true;
}

double LaunchWatch::Stop(const Launch& launch)
{
	for (const auto& [window, damage] : fTracked) {
		if (window != fCompositor)
			XDamageDestroy(fDisplay, damage);
	}
	std::erase_if(fTracked, [this](const auto& tracked) { return tracked.first != fCompositor; });
	XSync(fDisplay, False);
	if (launch.pid <= 0)
		return -1;
	kill(-launch.pid, SIGTERM);
	rusage usage;
	pid_t ended = 0;
	for (int waited = 0; waited < 200 && ended != launch.pid; waited++) {
		ended = wait4(launch.pid, NULL, WNOHANG, &usage);
		if (ended != launch.pid)
			usleep(10000);
	}
	if (ended != launch.pid) {
		kill(-launch.pid, SIGKILL);
		wait4(launch.pid, NULL, 0, &usage);
	}
	const auto ms = [](const timeval& t) {
		return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3;
	};
	return ms(usage.ru_utime) + ms(usage.ru_stime);
}

bool LaunchWatch::HandleEvent(const XEvent& event, Launch* launch)
{
	if (event.type == CreateNotify && fCompositor == 0) {
		const XCreateWindowEvent& created = event.xcreatewindow;
		if (created.parent == DefaultRootWindow(fDisplay) && !created.override_redirect)
			Track(created.window);
		return false;
	}
	if (event.type == MapNotify && fCompositor == 0) {
		const XMapEvent& mapped = event.xmap;
		if (launch->window == 0 && fTracked.count(mapped.window) > 0) {
			launch->window = mapped.window;
			launch->mappedMs = NowMs() - fStart;
		}
		return false;
	}
	if (event.type != fDamageEvent + XDamageNotify)
		return false;

	const double when = NowMs() - fStart;
	const auto& damaged = reinterpret_cast<const XDamageNotifyEvent&>(event);
	XDamageSubtract(fDisplay, damaged.damage, None, None);
	if (launch->window == 0 || damaged.drawable != launch->window)
		return false;
	// The server fills a window with its background when it is mapped; that
	// is one color and not the program's painting.
	if (!ShowsMoreThanOneColor(launch->window))
		return false;
	launch->paintedMs = when;
	if (fCompositor != 0)
		FindContent(fCompositor, launch);
	return true;
}

// Damage is taken while the window is still unmapped, so none of its
// painting can slip by before the watch starts.
void LaunchWatch::Track(Window window)
{
	fTracked[window] = XDamageCreate(fDisplay, window, XDamageReportNonEmpty);
}

// The part of a window on the screen: XGetImage fails on any part of a
// top-level window off the screen. The window's x and y are those of its
// border's corner.
XImage* LaunchWatch::ReadVisible(Window window)
{
	XWindowAttributes attributes;
	if (!XGetWindowAttributes(fDisplay, window, &attributes))
		return NULL;
	const int originX = attributes.x + attributes.border_width;
	const int originY = attributes.y + attributes.border_width;
	const int left = std::max(0, -originX);
	const int top = std::max(0, -originY);
	const int right = std::min(attributes.width, WidthOfScreen(attributes.screen) - originX);
	const int bottom = std::min(attributes.height, HeightOfScreen(attributes.screen) - originY);
	if (right <= left || bottom <= top)
		return NULL;
	return Read(window, attributes, left, top, right - left, bottom - top);
}

void LaunchWatch::Release(XImage* image)
{
	if (fShared)
		image->data = NULL; // the segment is ours, not the image's
	XDestroyImage(image);
}

bool LaunchWatch::ShowsMoreThanOneColor(Window window)
{
	XImage* image = ReadVisible(window);
	if (image == NULL)
		return false;
	bool varied = false;
	if (image->bits_per_pixel == 32) {
		// Word by word: at a device scale of 2 a window has a quarter of a
		// million pixels, and the paint that follows waits while they are read.
		const uint32_t mask = uint32_t(image->red_mask | image->green_mask | image->blue_mask);
		const uint32_t first = *reinterpret_cast<const uint32_t*>(image->data) & mask;
		for (int y = 0; y < image->height && !varied; y++) {
			const uint32_t* row =
				reinterpret_cast<const uint32_t*>(image->data + size_t(y) * image->bytes_per_line);
			for (int x = 0; x < image->width && !varied; x++)
				varied = (row[x] & mask) != first;
		}
	} else {
		const unsigned long first = XGetPixel(image, 0, 0);
		for (int y = 0; y < image->height && !varied; y++) {
			for (int x = 0; x < image->width && !varied; x++)
				varied = XGetPixel(image, x, y) != first;
		}
	}
	Release(image);
	return varied;
}

// The left-top of what differs from the compositor's background, the color
// of its window's corner. Read after the first paint was seen, so it delays
// nothing measured.
void LaunchWatch::FindContent(Window window, Launch* launch)
{
	XImage* image = ReadVisible(window);
	if (image == NULL)
		return;
	const unsigned long background = XGetPixel(image, 0, 0);
	int left = image->width;
	int top = image->height;
	for (int y = 0; y < image->height; y++) {
		for (int x = 0; x < std::min(left, image->width); x++) {
			if (XGetPixel(image, x, y) != background) {
				left = x;
				top = std::min(top, y);
				break;
			}
		}
	}
	const bool found = left < image->width;
	Release(image);
	launch->contentX = found ? left : 0;
	launch->contentY = found ? top : 0;
}

XImage* LaunchWatch::Read(Window window, const XWindowAttributes& attributes, int x, int y,
						  int width, int height)
{
	if (!fShared)
		return XGetImage(fDisplay, window, x, y, unsigned(width), unsigned(height), AllPlanes,
						 ZPixmap);
	XImage* image =
		XShmCreateImage(fDisplay, attributes.visual, unsigned(attributes.depth), ZPixmap,
						fShm.shmaddr, &fShm, unsigned(width), unsigned(height));
	if (image == NULL)
		return NULL;
	if (!XShmGetImage(fDisplay, window, image, x, y, AllPlanes)) {
		image->data = NULL;
		XDestroyImage(image);
		return NULL;
	}
	return image;
}
