// The floor of an X client's start, for bench/startup.sh to set beside the
// picker: a 401 x 131 window, as large as the picker's, that puts one frame
// (a gray field with a darker band, so that it shows more than one color) on
// its first Expose and then waits. Xlib alone; nothing it could leave out.
//
//   xfloor
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kWidth = 401;
constexpr int kHeight = 131;

void PutFrame(Display* display, Window window, int screen)
{
	std::vector<unsigned int> pixels(size_t(kWidth) * kHeight, 0xffd8d8d8u);
	for (int y = 40; y < 90; y++) {
		for (int x = 0; x < kWidth; x++)
			pixels[size_t(y) * kWidth + size_t(x)] = 0xff606060u;
	}
	XImage* image = XCreateImage(display, DefaultVisual(display, screen),
								 unsigned(DefaultDepth(display, screen)), ZPixmap, 0,
								 reinterpret_cast<char*>(pixels.data()), kWidth, kHeight, 32, 0);
	if (image == nullptr)
		return;
	XPutImage(display, window, DefaultGC(display, screen), image, 0, 0, 0, 0, kWidth, kHeight);
	XFlush(display);
	image->data = nullptr; // the vector's
	XDestroyImage(image);
}

} // namespace

int main()
{
	Display* display = XOpenDisplay(nullptr);
	if (display == nullptr) {
		fprintf(stderr, "xfloor: no display\n");
		return 1;
	}
	const int screen = DefaultScreen(display);
	Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, kWidth, kHeight,
										0, 0, WhitePixel(display, screen));
	XStoreName(display, window, "xfloor");
	XSelectInput(display, window, ExposureMask);
	XMapWindow(display, window);
	bool painted = false;
	for (;;) {
		XEvent event;
		XNextEvent(display, &event);
		if (event.type == Expose && !painted) {
			PutFrame(display, window, screen);
			painted = true;
		}
	}
}
