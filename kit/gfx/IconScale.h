#ifndef GFX_ICON_SCALE_H
#define GFX_ICON_SCALE_H

// The program's icon at the sizes desktops ask for, made from its 16 and 32
// pixel pictures by whole-number scaling only, so every edge stays on a pixel
// boundary and nothing blurs: the picture and factor that cover the most of
// the size win, the 32 pixel one on a tie (it has more detail), centred on a
// transparent ground. The desktop's PNGs and the window's icon both come
// from here.

#include <SupportDefs.h>

#include <vector>

namespace gfx {

struct IconPlan
{
	int32 source; // 16 or 32: which picture
	int32 factor; // each of its pixels becomes factor x factor
	int32 inset;  // transparent margin on every side
};

// The plan for a square icon of `size` pixels; a factor 0 below 16.
IconPlan PlanIcon(int32 size);

// The icon of `size` pixels, 0xAARRGGBB rows top to bottom, from the 16 and
// 32 pixel pictures in the same form; empty when a picture has the wrong
// number of pixels or the size is below 16.
std::vector<uint32> ScaleIcon(const std::vector<uint32>& mini, const std::vector<uint32>& large,
							  int32 size);

} // namespace gfx

#endif
