// The magnifier of a pick.
// Implements: an override-redirect window in the root's visual beside the
// pointer (on the side that fits the screen), the pixels around the pointer
// enlarged in it with the centre pixel framed black and white, repainted on
// expose; its input shape is empty, so it never stands in a click's way.
// Lacks: the device scale.

#include "host/x11/X11Pick.h"

#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

#include <cstdlib>

namespace host::x11 {

namespace {

// How far the loupe keeps from the pointer: well clear of the pixels it reads.
constexpr int kGap = 24;
constexpr int kBorder = 1;

int Place(int pointer, int screenSize)
{
	const int outer = Loupe::kSize + 2 * kBorder;
	if (pointer + kGap + outer <= screenSize)
		return pointer + kGap;
	return pointer - kGap - outer;
}

} // namespace

void Loupe::Create(int screen)
{
	Visual* visual = DefaultVisual(fX, screen);
	const int depth = DefaultDepth(fX, screen);
	XSetWindowAttributes attributes = {};
	attributes.override_redirect = True;
	attributes.save_under = True;
	attributes.border_pixel = BlackPixel(fX, screen);
	attributes.background_pixmap = None;
	attributes.event_mask = ExposureMask;
	fWindow = XCreateWindow(
		fX, RootWindow(fX, screen), 0, 0, kSize, kSize, kBorder, depth, InputOutput, visual,
		CWOverrideRedirect | CWSaveUnder | CWBorderPixel | CWBackPixmap | CWEventMask, &attributes);
	XStoreName(fX, fWindow, "Quelva magnifier");
	int eventBase, errorBase;
	if (XShapeQueryExtension(fX, &eventBase, &errorBase))
		XShapeCombineRectangles(fX, fWindow, ShapeInput, 0, 0, nullptr, 0, ShapeSet, YXBanded);
	fImage = XCreateImage(fX, visual, unsigned(depth), ZPixmap, 0, nullptr, kSize, kSize, 32, 0);
	if (fImage != nullptr)
		fImage->data =
			static_cast<char*>(std::calloc(size_t(fImage->height), size_t(fImage->bytes_per_line)));
	fGC = XCreateGC(fX, fWindow, 0, nullptr);
	fScreen = screen;
}

void Loupe::Show(int screen, int pointerX, int pointerY, const std::vector<unsigned long>& pixels,
				 const PixelMasks& masks)
{
	if (screen != fScreen) {
		Hide();
		Create(screen);
	}
	if (fImage == nullptr || fImage->data == nullptr || pixels.size() != size_t(kSpan * kSpan))
		return;
	for (int y = 0; y < kSize; y++) {
		const unsigned long* row = pixels.data() + (y / kZoom) * kSpan;
		for (int x = 0; x < kSize; x++)
			XPutPixel(fImage, x, y, row[x / kZoom]);
	}
	// The centre pixel's frame: black outside, white inside, so it shows on any color.
	const int low = (kSpan / 2) * kZoom;
	const int high = low + kZoom - 1;
	const unsigned long black = masks.PixelOf(rgb_color{0, 0, 0, 255});
	const unsigned long white = masks.PixelOf(rgb_color{255, 255, 255, 255});
	for (int i = low; i <= high; i++) {
		XPutPixel(fImage, i, low, black);
		XPutPixel(fImage, i, high, black);
		XPutPixel(fImage, low, i, black);
		XPutPixel(fImage, high, i, black);
		if (i == low || i == high)
			continue;
		XPutPixel(fImage, i, low + 1, white);
		XPutPixel(fImage, i, high - 1, white);
		XPutPixel(fImage, low + 1, i, white);
		XPutPixel(fImage, high - 1, i, white);
	}
	Screen* info = ScreenOfDisplay(fX, screen);
	XMoveWindow(fX, fWindow, Place(pointerX, WidthOfScreen(info)),
				Place(pointerY, HeightOfScreen(info)));
	XMapRaised(fX, fWindow);
	Paint();
}

void Loupe::Paint()
{
	if (fWindow != None && fImage != nullptr && fImage->data != nullptr)
		XPutImage(fX, fWindow, fGC, fImage, 0, 0, 0, 0, kSize, kSize);
}

bool Loupe::HandleExpose(const XEvent& event)
{
	if (event.type != Expose || fWindow == None || event.xexpose.window != fWindow)
		return false;
	if (event.xexpose.count == 0)
		Paint();
	return true;
}

void Loupe::Hide()
{
	if (fWindow == None)
		return;
	XFreeGC(fX, fGC);
	XDestroyWindow(fX, fWindow);
	if (fImage != nullptr)
		XDestroyImage(fImage); // frees the pixel data too
	fWindow = None;
	fImage = nullptr;
	fGC = nullptr;
	fScreen = -1;
}

} // namespace host::x11
