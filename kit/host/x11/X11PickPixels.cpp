// Pixels of the screen for a pick.
// Implements: reading the small square around the pointer from the root of
// the screen it is on (what the loupe covers from what it kept), and the conversion between a
// TrueColor visual's pixels and 8-bit channels (16-bit and 24/32-bit visuals alike, by the masks).
// Lacks: other visual classes.

#include "host/x11/X11Pick.h"

#include "host/x11/X11Errors.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <utility>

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

bool ReadPatch(::Display* display, int screen, unsigned long outside, Patch* patch)
{
	Screen* info = ScreenOfDisplay(display, screen);
	const int left = std::max(0, patch->left);
	const int top = std::max(0, patch->top);
	const int right = std::min(WidthOfScreen(info), patch->left + patch->width);
	const int bottom = std::min(HeightOfScreen(info), patch->top + patch->height);
	patch->pixels.assign(size_t(patch->width * patch->height), outside);
	if (left >= right || top >= bottom)
		return true;
	// The screen may have shrunk since the connection learnt its size.
	ErrorTrap trap(display);
	XImage* image = XGetImage(display, RootWindow(display, screen), left, top,
							  unsigned(right - left), unsigned(bottom - top), AllPlanes, ZPixmap);
	if (image == nullptr)
		return false;
	const bool usable = image->depth == DefaultDepth(display, screen);
	for (int y = top; usable && y < bottom; y++) {
		for (int x = left; x < right; x++)
			patch->At(x, y) = XGetPixel(image, x - left, y - top);
	}
	XDestroyImage(image);
	return usable;
}

// What lies off the screen shows in a middle gray; the loupe, never.
bool Pick::Read(int screen, int x, int y, std::vector<unsigned long>* pixels)
{
	Screen* info = ScreenOfDisplay(fX, screen);
	if (x < 0 || y < 0 || x >= WidthOfScreen(info) || y >= HeightOfScreen(info))
		return false;
	const Visual* visual = DefaultVisual(fX, screen);
	const PixelMasks masks{visual->red_mask, visual->green_mask, visual->blue_mask};
	Patch patch;
	patch.left = x - Loupe::kSpan / 2;
	patch.top = y - Loupe::kSpan / 2;
	patch.width = patch.height = Loupe::kSpan;
	if (!ReadPatch(fX, screen, masks.PixelOf(rgb_color{128, 128, 128, 255}), &patch))
		return false;
	fLoupe.Uncover(screen, &patch);
	*pixels = std::move(patch.pixels);
	return true;
}

} // namespace host::x11
