// The picture that follows the pointer during a drag.
// Implements: an override-redirect window whose background is the image, with
// an empty input shape so it never is the window under the pointer.
// Lacks: translucency (the image is opaque), colour maps other than TrueColor
// (there the icon stays black).

#include "host/x11/X11DndParts.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

#include <cstdlib>

namespace host::x11 {

namespace {

unsigned long Scale(uint8 value, unsigned long mask)
{
	if (mask == 0)
		return 0;
	int shift = __builtin_ctzl(mask);
	unsigned long max = mask >> shift;
	return ((value * max + 127) / 255) << shift;
}

unsigned long PixelFor(const Visual* visual, uint32 argb)
{
	return Scale(uint8(argb >> 16), visual->red_mask) |
		   Scale(uint8(argb >> 8), visual->green_mask) | Scale(uint8(argb), visual->blue_mask);
}

Pixmap MakePixmap(::Display* display, ::Window root, const gfx::PixelBuffer& image)
{
	int screen = DefaultScreen(display);
	Visual* visual = DefaultVisual(display, screen);
	int depth = DefaultDepth(display, screen);
	Pixmap pixmap = XCreatePixmap(display, root, image.Width(), image.Height(), depth);
	if (visual->c_class != TrueColor)
		return pixmap;
	XImage* picture = XCreateImage(display, visual, depth, ZPixmap, 0, NULL, image.Width(),
								   image.Height(), 32, 0);
	if (picture == NULL)
		return pixmap;
	picture->data = static_cast<char*>(std::calloc(picture->height, picture->bytes_per_line));
	for (int32 y = 0; picture->data != NULL && y < image.Height(); y++) {
		const uint32* row = image.Row(y);
		for (int32 x = 0; x < image.Width(); x++)
			XPutPixel(picture, x, y, PixelFor(visual, row[x]));
	}
	GC gc = XCreateGC(display, pixmap, 0, NULL);
	if (picture->data != NULL)
		XPutImage(display, pixmap, gc, picture, 0, 0, 0, 0, image.Width(), image.Height());
	XFreeGC(display, gc);
	XDestroyImage(picture); // frees the pixel data too
	return pixmap;
}

} // namespace

void DndSource::ShowIcon(const gfx::PixelBuffer& image, int32 x, int32 y)
{
	if (image.Width() <= 0 || image.Height() <= 0)
		return;
	::Display* display = fHost.XDisplay();
	::Window root = fHost.Root();
	Pixmap pixmap = MakePixmap(display, root, image);
	XSetWindowAttributes attributes = {};
	attributes.override_redirect = True;
	attributes.save_under = True;
	attributes.background_pixmap = pixmap;
	attributes.border_pixel = 0;
	int screen = DefaultScreen(display);
	fIcon =
		XCreateWindow(display, root, x, y, image.Width(), image.Height(), 0,
					  DefaultDepth(display, screen), InputOutput, DefaultVisual(display, screen),
					  CWOverrideRedirect | CWSaveUnder | CWBackPixmap | CWBorderPixel, &attributes);
	XFreePixmap(display, pixmap); // the window keeps its background
	int eventBase, errorBase;
	if (XShapeQueryExtension(display, &eventBase, &errorBase))
		XShapeCombineRectangles(display, fIcon, ShapeInput, 0, 0, NULL, 0, ShapeSet, YXBanded);
	Atom type = fAtoms.windowTypeDnd;
	XChangeProperty(display, fIcon, fAtoms.windowType, XA_ATOM, 32, PropModeReplace,
					reinterpret_cast<unsigned char*>(&type), 1);
	XMapRaised(display, fIcon);
}

void DndSource::HideIcon()
{
	if (fIcon == None)
		return;
	XDestroyWindow(fHost.XDisplay(), fIcon);
	fIcon = None;
}

} // namespace host::x11
