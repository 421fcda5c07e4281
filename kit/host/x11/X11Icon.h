#ifndef HOST_X11_X11_ICON_H
#define HOST_X11_X11_ICON_H

// The program's icon as the window manager wants it.
// Implements: the _NET_WM_ICON data from the program's own resources, read
// once: the 16 and 32 pixel pictures as they are, and 48 and 64 pixels
// scaled from them the way the desktop's PNGs are, in one property value.
// Lacks: the old WM_HINTS icon pixmap.

#include <vector>

namespace host::x11 {

// Width, height, then 0xAARRGGBB pixels as C longs, for each size the
// program's pictures give; empty when it carries none.
const std::vector<long>& IconProperty();

} // namespace host::x11

#endif
