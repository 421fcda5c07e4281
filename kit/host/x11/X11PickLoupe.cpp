// The magnifier of a pick: an override-redirect window in the root's visual
// beside the pointer (on the side that fits the screen), the pixels around
// the pointer enlarged in it with the centre pixel framed black and white,
// repainted on expose; its input shape is empty, so it never stands in a
// click's way; all of it the device scale times larger.

#include "host/x11/X11Pick.h"

#include "support/ProgramName.h"

#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

namespace host::x11 {

namespace {

// How far the loupe keeps from the pointer: well clear of the pixels it reads.
constexpr int kGap = 24;
constexpr int kBorder = 1;

int Place(int pointer, int screenSize, int size, int scale)
{
	const int outer = size + 2 * kBorder * scale;
	const int gap = kGap * scale;
	if (pointer + gap + outer <= screenSize)
		return pointer + gap;
	return pointer - gap - outer;
}

// "Paint2 magnifier", for a program named "paint2".
std::string MagnifierTitle()
{
	std::string title = kit::ProgramName();
	title[0] = char(std::toupper(static_cast<unsigned char>(title[0])));
	return title + " magnifier";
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
		fX, RootWindow(fX, screen), 0, 0, unsigned(Size()), unsigned(Size()),
		unsigned(kBorder * fScale), depth, InputOutput, visual,
		CWOverrideRedirect | CWSaveUnder | CWBorderPixel | CWBackPixmap | CWEventMask, &attributes);
	XStoreName(fX, fWindow, MagnifierTitle().c_str());
	int eventBase, errorBase;
	if (XShapeQueryExtension(fX, &eventBase, &errorBase))
		XShapeCombineRectangles(fX, fWindow, ShapeInput, 0, 0, nullptr, 0, ShapeSet, YXBanded);
	fImage = XCreateImage(fX, visual, unsigned(depth), ZPixmap, 0, nullptr, unsigned(Size()),
						  unsigned(Size()), 32, 0);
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
	const int zoom = Zoom();
	const int size = Size();
	for (int y = 0; y < size; y++) {
		const unsigned long* row = pixels.data() + (y / zoom) * kSpan;
		for (int x = 0; x < size; x++)
			XPutPixel(fImage, x, y, row[x / zoom]);
	}
	// The centre pixel's frame, a line of each at scale 1: black outside,
	// white inside, so it shows on any color.
	const int low = (kSpan / 2) * zoom;
	const int high = low + zoom - 1;
	const unsigned long black = masks.PixelOf(rgb_color{0, 0, 0, 255});
	const unsigned long white = masks.PixelOf(rgb_color{255, 255, 255, 255});
	for (int y = low; y <= high; y++) {
		for (int x = low; x <= high; x++) {
			const int edge = std::min({x - low, high - x, y - low, high - y});
			if (edge < fScale)
				XPutPixel(fImage, x, y, black);
			else if (edge < 2 * fScale)
				XPutPixel(fImage, x, y, white);
		}
	}
	Screen* info = ScreenOfDisplay(fX, screen);
	XMoveWindow(fX, fWindow, Place(pointerX, WidthOfScreen(info), size, fScale),
				Place(pointerY, HeightOfScreen(info), size, fScale));
	XMapRaised(fX, fWindow);
	Paint();
}

void Loupe::Paint()
{
	if (fWindow != None && fImage != nullptr && fImage->data != nullptr)
		XPutImage(fX, fWindow, fGC, fImage, 0, 0, 0, 0, unsigned(Size()), unsigned(Size()));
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
