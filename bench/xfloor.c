// The floor of an X client's start, for bench/startup.sh to set beside the
// picker: a 401 x 131 window, as large as the picker's, that puts one frame
// (a gray field with a darker band, so that it shows more than one color) on
// its first Expose and then waits. Xlib alone, and C, so that no runtime of
// its own weighs in: nothing it could leave out.
// With --drag the band is upright and follows the pointer while a button is
// held, its old and new columns put on each motion, so that a drag has a floor.
//
//   xfloor [--drag]
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <stdbool.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum { kWidth = 401, kHeight = 131, kBand = 8 };

struct Floor
{
	Display* display;
	int screen;
	Window window;
	bool drag;
	int bandX;
	uint32_t* pixels;
};

// The columns [x, x + width) of the frame, drawn afresh. Without --drag the
// pixels live only while they are put: one frame needs no more.
static void Put(struct Floor* floor, int x, int width)
{
	if (floor->pixels == NULL)
		floor->pixels = malloc(sizeof(uint32_t) * kWidth * kHeight);
	uint32_t* pixels = floor->pixels;
	if (pixels == NULL)
		return;
	for (int row = 0; row < kHeight; row++) {
		for (int column = 0; column < kWidth; column++) {
			const bool band = floor->drag ? column >= floor->bandX && column < floor->bandX + kBand
										  : row >= 40 && row < 90;
			pixels[row * kWidth + column] = band ? 0xff606060u : 0xffd8d8d8u;
		}
	}
	XImage* image = XCreateImage(floor->display, DefaultVisual(floor->display, floor->screen),
								 (unsigned)DefaultDepth(floor->display, floor->screen), ZPixmap, 0,
								 (char*)pixels, kWidth, kHeight, 32, 0);
	if (image != NULL) {
		XPutImage(floor->display, floor->window, DefaultGC(floor->display, floor->screen), image, x,
				  0, x, 0, (unsigned)width, kHeight);
		XFlush(floor->display);
		image->data = NULL; // ours
		XDestroyImage(image);
	}
	if (!floor->drag) {
		free(pixels);
		floor->pixels = NULL;
	}
}

static void MoveBand(struct Floor* floor, int x)
{
	x = x < 0 ? 0 : x > kWidth - kBand ? kWidth - kBand : x;
	if (x == floor->bandX)
		return;
	const int oldX = floor->bandX;
	floor->bandX = x;
	Put(floor, oldX, kBand);
	Put(floor, x, kBand);
}

int main(int argc, char** argv)
{
	struct Floor floor = {.drag = argc > 1 && strcmp(argv[1], "--drag") == 0};
	floor.display = XOpenDisplay(NULL);
	if (floor.display == NULL) {
		fprintf(stderr, "xfloor: no display\n");
		return 1;
	}
	floor.screen = DefaultScreen(floor.display);
	floor.window =
		XCreateSimpleWindow(floor.display, RootWindow(floor.display, floor.screen), 0, 0, kWidth,
							kHeight, 0, 0, WhitePixel(floor.display, floor.screen));
	XStoreName(floor.display, floor.window, "xfloor");
	XSelectInput(floor.display, floor.window, ExposureMask | (floor.drag ? ButtonMotionMask : 0));
	XMapWindow(floor.display, floor.window);
	bool painted = false;
	for (;;) {
		XEvent event;
		XNextEvent(floor.display, &event);
		if (event.type == Expose && !painted) {
			Put(&floor, 0, kWidth);
			painted = true;
		} else if (event.type == MotionNotify) {
			MoveBand(&floor, event.xmotion.x);
		}
	}
}
