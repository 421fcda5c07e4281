// Another client for the pick tests, in plain Xlib.
//   pick_peer window NAME RRGGBB X Y W H   show a window of one color until killed
//   pick_peer grab                         hold the pointer grab until killed
// Each prints "ready" once the server has done what it asked.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

unsigned long Field(unsigned value, unsigned long mask)
{
	int shift = __builtin_ctzl(mask);
	unsigned long max = mask >> shift;
	return ((value * max + 127) / 255) << shift;
}

int ShowWindow(::Display* display, char** argv)
{
	unsigned long rgb = strtoul(argv[3], NULL, 16);
	int x = atoi(argv[4]), y = atoi(argv[5]);
	unsigned width = unsigned(atoi(argv[6])), height = unsigned(atoi(argv[7]));
	int screen = DefaultScreen(display);
	const Visual* visual = DefaultVisual(display, screen);
	unsigned long pixel = Field(unsigned(rgb >> 16) & 0xff, visual->red_mask) |
						  Field(unsigned(rgb >> 8) & 0xff, visual->green_mask) |
						  Field(unsigned(rgb) & 0xff, visual->blue_mask);
	::Window window =
		XCreateSimpleWindow(display, RootWindow(display, screen), x, y, width, height, 0, 0, pixel);
	XStoreName(display, window, argv[2]);
	XSizeHints hints = {};
	hints.flags = USPosition | USSize;
	hints.x = x;
	hints.y = y;
	hints.width = int(width);
	hints.height = int(height);
	XSetWMNormalHints(display, window, &hints);
	XSelectInput(display, window, ExposureMask);
	XMapWindow(display, window);
	for (;;) {
		XEvent event;
		XNextEvent(display, &event);
		if (event.type == Expose && event.xexpose.count == 0) {
			printf("ready\n");
			fflush(stdout);
		}
	}
}

int HoldGrab(::Display* display)
{
	int result = XGrabPointer(display, DefaultRootWindow(display), False, ButtonPressMask,
							  GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
	if (result != GrabSuccess) {
		fprintf(stderr, "pick_peer: no grab (%d)\n", result);
		return 1;
	}
	XSync(display, False);
	printf("ready\n");
	fflush(stdout);
	for (;;)
		pause();
}

} // namespace

int main(int argc, char** argv)
{
	::Display* display = XOpenDisplay(NULL);
	if (display == NULL) {
		fprintf(stderr, "pick_peer: cannot open display\n");
		return 2;
	}
	std::string command = argc > 1 ? argv[1] : "";
	if (command == "window" && argc == 8)
		return ShowWindow(display, argv);
	if (command == "grab")
		return HoldGrab(display);
	fprintf(stderr, "usage: pick_peer window NAME RRGGBB X Y W H | grab\n");
	return 2;
}
