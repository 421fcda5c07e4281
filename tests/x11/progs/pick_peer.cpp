// Another client for the pick tests, in plain Xlib.
//   pick_peer window NAME RRGGBB X Y W H   show a window of one color until killed
//   pick_peer pattern NAME X Y W H         show a window whose pixel (x, y) is
//                                          red x % 256, green y % 256, blue 0x80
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

unsigned long PixelOf(const Visual* visual, unsigned long rgb)
{
	return Field(unsigned(rgb >> 16) & 0xff, visual->red_mask) |
		   Field(unsigned(rgb >> 8) & 0xff, visual->green_mask) |
		   Field(unsigned(rgb) & 0xff, visual->blue_mask);
}

// The server paints a background itself, at once, wherever the window is
// uncovered: what it shows never waits for this client.
Pixmap PatternPixmap(::Display* display, unsigned width, unsigned height)
{
	int screen = DefaultScreen(display);
	Visual* visual = DefaultVisual(display, screen);
	unsigned depth = unsigned(DefaultDepth(display, screen));
	XImage* image = XCreateImage(display, visual, depth, ZPixmap, 0, NULL, width, height, 32, 0);
	image->data = static_cast<char*>(calloc(height, size_t(image->bytes_per_line)));
	for (unsigned y = 0; y < height; y++) {
		for (unsigned x = 0; x < width; x++)
			XPutPixel(image, int(x), int(y),
					  PixelOf(visual, (x % 256) << 16 | (y % 256) << 8 | 0x80));
	}
	Pixmap pixmap = XCreatePixmap(display, RootWindow(display, screen), width, height, depth);
	GC gc = XCreateGC(display, pixmap, 0, NULL);
	XPutImage(display, pixmap, gc, image, 0, 0, 0, 0, width, height);
	XFreeGC(display, gc);
	XDestroyImage(image);
	return pixmap;
}

int ShowWindow(::Display* display, char** argv, bool pattern)
{
	unsigned long rgb = pattern ? 0 : strtoul(argv[3], NULL, 16);
	char** place = pattern ? argv + 3 : argv + 4;
	int x = atoi(place[0]), y = atoi(place[1]);
	unsigned width = unsigned(atoi(place[2])), height = unsigned(atoi(place[3]));
	int screen = DefaultScreen(display);
	::Window window = XCreateSimpleWindow(display, RootWindow(display, screen), x, y, width, height,
										  0, 0, PixelOf(DefaultVisual(display, screen), rgb));
	if (pattern)
		XSetWindowBackgroundPixmap(display, window, PatternPixmap(display, width, height));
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
		return ShowWindow(display, argv, false);
	if (command == "pattern" && argc == 7)
		return ShowWindow(display, argv, true);
	if (command == "grab")
		return HoldGrab(display);
	fprintf(stderr, "usage: pick_peer window NAME RRGGBB X Y W H | pattern NAME X Y W H | grab\n");
	return 2;
}
