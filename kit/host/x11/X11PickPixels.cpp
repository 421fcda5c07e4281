// Pixels of the screen for a pick.
// Implements: reading the small square around the pointer from the root of
// the screen it is on, and the conversion between a TrueColor visual's pixels
// and 8-bit channels (16-bit and 24/32-bit visuals alike, by the masks).
// Lacks: other visual classes.

#include "host/x11/X11Pick.h"

#include "host/x11/X11Errors.h"

#include <X11/Xutil.h>

#include <algorithm>

namespace host::x11 {

namespace {

uint8 Channel(unsigned long pixel, unsigned long mask)
{
	if (mask == 0)
		return 0;
	int shift = __builtin_ctzl(mask);
	unsigned long max = mask >> shift;
	unsigned long value = (pixel & mask) >> shift;
	return uint8((value * 255 + max / 2) / max);
}

unsigned long Field(uint8 value, unsigned long mask)
{
	if (mask == 0)
		return 0;
	int shift = __builtin_ctzl(mask);
	unsigned long max = mask >> shift;
	return ((value * max + 127) / 255) << shift;
}

} // namespace

rgb_color PixelMasks::ColorOf(unsigned long pixel) const
{
	return rgb_color{Channel(pixel, red), Channel(pixel, green), Channel(pixel, blue), 255};
}

unsigned long PixelMasks::PixelOf(rgb_color color) const
{
	return Field(color.red, red) | Field(color.green, green) | Field(color.blue, blue);
}

// What lies off the screen shows in a middle gray.
bool Pick::Read(int screen, int x, int y, std::vector<unsigned long>* pixels)
{
	Screen* info = ScreenOfDisplay(fX, screen);
	const int width = WidthOfScreen(info);
	const int height = HeightOfScreen(info);
	if (x < 0 || y < 0 || x >= width || y >= height)
		return false;
	const int half = Loupe::kSpan / 2;
	const int left = std::max(0, x - half);
	const int top = std::max(0, y - half);
	const int right = std::min(width - 1, x + half);
	const int bottom = std::min(height - 1, y + half);
	// The screen may have shrunk since the connection learnt its size.
	ErrorTrap trap(fX);
	XImage* image = XGetImage(fX, RootWindow(fX, screen), left, top, unsigned(right - left + 1),
							  unsigned(bottom - top + 1), AllPlanes, ZPixmap);
	if (image == nullptr)
		return false;
	if (image->depth != DefaultDepth(fX, screen)) {
		XDestroyImage(image);
		return false;
	}
	const Visual* visual = DefaultVisual(fX, screen);
	const PixelMasks masks{visual->red_mask, visual->green_mask, visual->blue_mask};
	pixels->assign(size_t(Loupe::kSpan * Loupe::kSpan),
				   masks.PixelOf(rgb_color{128, 128, 128, 255}));
	for (int sy = top; sy <= bottom; sy++) {
		for (int sx = left; sx <= right; sx++) {
			size_t cell = size_t((sy - (y - half)) * Loupe::kSpan + (sx - (x - half)));
			(*pixels)[cell] = XGetPixel(image, sx - left, sy - top);
		}
	}
	XDestroyImage(image);
	return true;
}

} // namespace host::x11
