// The magnifier of a pick: an override-redirect window in the root's visual
// beside the pointer (on the side that fits the pointer's monitor), the pixels around
// the pointer enlarged in it with the centre pixel framed black and white,
// repainted on expose; its input shape is empty, so it never stands in a
// click's way; all of it the device scale times larger. It keeps the screen's
// pixels from under itself, so no read of the screen ever shows the loupe.

#include "host/x11/X11Pick.h"

#include "support/ProgramName.h"

#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <utility>

namespace host::x11 {

namespace {

// How far the loupe keeps from the pointer: well clear of the pixels it reads.
constexpr int kGap = 24;
constexpr int kBorder = 1;

// Beyond the pointer on the axis where it fits before the monitor's far
// edge, else before it.
int Place(int pointer, int start, int length, int size, int scale)
{
	const int outer = size + 2 * kBorder * scale;
	const int gap = kGap * scale;
	if (pointer + gap + outer <= start + length)
		return pointer + gap;
	return std::max(start, pointer - gap - outer);
}

// The parts of `next` that `now` (of the same size) does not cover: all of
// it, or a band of columns and a band of rows.
std::vector<Area> Uncovered(const Area& next, const Area& now)
{
	const int left = std::max(next.left, now.left);
	const int right = std::min(next.left + next.width, now.left + now.width);
	const int top = std::max(next.top, now.top);
	const int bottom = std::min(next.top + next.height, now.top + now.height);
	if (now.width == 0 || left >= right || top >= bottom)
		return {next};
	std::vector<Area> bands;
	if (next.left < left)
		bands.push_back(Area{next.left, next.top, left - next.left, next.height});
	if (next.left + next.width > right)
		bands.push_back(Area{right, next.top, next.left + next.width - right, next.height});
	if (next.top < top)
		bands.push_back(Area{left, next.top, right - left, top - next.top});
	if (next.top + next.height > bottom)
		bands.push_back(Area{left, bottom, right - left, next.top + next.height - bottom});
	return bands;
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

void Loupe::Show(int screen, int pointerX, int pointerY, const Area& monitor,
				 const std::vector<unsigned long>& pixels, const PixelMasks& masks)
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
	MoveTo(Place(pointerX, monitor.left, monitor.width, size, fScale),
		   Place(pointerY, monitor.top, monitor.height, size, fScale), masks);
	Paint();
}

void Loupe::MoveTo(int x, int y, const PixelMasks& masks)
{
	if (fUnder.width > 0 && x == fUnder.left && y == fUnder.top)
		return;
	// What the new place shows is read before the loupe goes there, and
	// where the loupe stands already, taken from what it keeps: a step of
	// the pointer reads a strip.
	Patch under;
	under.left = x;
	under.top = y;
	under.width = under.height = Size() + 2 * kBorder * fScale;
	const unsigned long gray = masks.PixelOf(rgb_color{128, 128, 128, 255});
	under.pixels.assign(size_t(under.width * under.height), gray);
	const Area place{under.left, under.top, under.width, under.height};
	for (const Area& band :
		 Uncovered(place, Area{fUnder.left, fUnder.top, fUnder.width, fUnder.height})) {
		Patch part;
		part.left = band.left;
		part.top = band.top;
		part.width = band.width;
		part.height = band.height;
		if (!ReadPatch(fX, fScreen, gray, &part))
			continue;
		for (int row = part.top; row < part.top + part.height; row++) {
			for (int column = part.left; column < part.left + part.width; column++)
				under.At(column, row) = part.At(column, row);
		}
	}
	Uncover(fScreen, &under);
	fUnder = std::move(under);
	XMoveWindow(fX, fWindow, x, y);
	XMapRaised(fX, fWindow);
}

void Loupe::Uncover(int screen, Patch* patch) const
{
	if (screen != fScreen || fUnder.width == 0)
		return;
	const int left = std::max(patch->left, fUnder.left);
	const int top = std::max(patch->top, fUnder.top);
	const int right = std::min(patch->left + patch->width, fUnder.left + fUnder.width);
	const int bottom = std::min(patch->top + patch->height, fUnder.top + fUnder.height);
	for (int y = top; y < bottom; y++) {
		for (int x = left; x < right; x++)
			patch->At(x, y) = fUnder.At(x, y);
	}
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
	fUnder = Patch();
}

} // namespace host::x11
