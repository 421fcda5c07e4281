// The floor of an X client's start, for bench/startup.sh to set beside the
// picker: a 401 x 131 window, as large as the picker's, that puts one frame
// (a gray field with a darker band, so that it shows more than one color) on
// its first Expose and then waits. Xlib alone; nothing it could leave out.
// With --drag the band is upright and follows the pointer while a button is
// held, its old and new columns put on each motion, so that a drag has a floor.
//
//   xfloor [--drag]
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int kWidth = 401;
constexpr int kHeight = 131;
constexpr int kBand = 8;

class Floor
{
public:
	Floor(Display* display, bool drag)
		: fDisplay(display), fScreen(DefaultScreen(display)), fDrag(drag)
	{
		fWindow = XCreateSimpleWindow(fDisplay, RootWindow(fDisplay, fScreen), 0, 0, kWidth,
									  kHeight, 0, 0, WhitePixel(fDisplay, fScreen));
		XStoreName(fDisplay, fWindow, "xfloor");
		XSelectInput(fDisplay, fWindow, ExposureMask | (fDrag ? ButtonMotionMask : 0));
		XMapWindow(fDisplay, fWindow);
	}

	void Run()
	{
		for (;;) {
			XEvent event;
			XNextEvent(fDisplay, &event);
			if (event.type == Expose && !fPainted)
				Put(0, kWidth);
			else if (event.type == MotionNotify)
				MoveBand(event.xmotion.x);
		}
	}

private:
	void Paint()
	{
		fPixels.resize(size_t(kWidth) * kHeight);
		for (int y = 0; y < kHeight; y++) {
			for (int x = 0; x < kWidth; x++) {
				const bool band = fDrag ? x >= fBandX && x < fBandX + kBand : y >= 40 && y < 90;
				fPixels[size_t(y) * kWidth + size_t(x)] = band ? 0xff606060u : 0xffd8d8d8u;
			}
		}
	}

	void MoveBand(int x)
	{
		x = std::clamp(x, 0, kWidth - kBand);
		if (x == fBandX)
			return;
		const int oldX = fBandX;
		fBandX = x;
		Put(oldX, kBand);
		Put(fBandX, kBand);
	}

	// The columns [x, x + width) of the frame, drawn afresh.
	void Put(int x, int width)
	{
		Paint();
		XImage* image = XCreateImage(
			fDisplay, DefaultVisual(fDisplay, fScreen), unsigned(DefaultDepth(fDisplay, fScreen)),
			ZPixmap, 0, reinterpret_cast<char*>(fPixels.data()), kWidth, kHeight, 32, 0);
		if (image == nullptr)
			return;
		XPutImage(fDisplay, fWindow, DefaultGC(fDisplay, fScreen), image, x, 0, x, 0,
				  unsigned(width), kHeight);
		XFlush(fDisplay);
		image->data = nullptr; // the vector's
		XDestroyImage(image);
		fPainted = true;
		if (!fDrag)
			std::vector<unsigned int>().swap(fPixels); // what one frame needs, and no more
	}

	Display* fDisplay;
	int fScreen;
	bool fDrag;
	std::vector<unsigned int> fPixels;
	Window fWindow = 0;
	bool fPainted = false;
	int fBandX = 0;
};

} // namespace

int main(int argc, char** argv)
{
	Display* display = XOpenDisplay(nullptr);
	if (display == nullptr) {
		fprintf(stderr, "xfloor: no display\n");
		return 1;
	}
	Floor floor(display, argc > 1 && strcmp(argv[1], "--drag") == 0);
	floor.Run();
}
