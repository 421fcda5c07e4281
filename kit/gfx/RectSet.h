#ifndef GFX_RECT_SET_H
#define GFX_RECT_SET_H

#include "gfx/PixelBuffer.h"

#include <cstddef>
#include <vector>

namespace gfx {

bool Contains(const IntRect& outer, const IntRect& inner);
// Overlapping or bordering: their union covers nothing more than a gap-free run.
bool Touches(const IntRect& a, const IntRect& b);

// Adds rect to a set in which no two rectangles touch, merging it with those it
// touches. Past `limit` rectangles the set becomes their one bounding rectangle:
// more are not worth handing on one by one.
void AddToRectSet(std::vector<IntRect>* set, IntRect rect, std::size_t limit);

// Brings a host's copy of the shown frame up to a presented one: the given
// rectangles, or all of it when the size changed. What changed joins `damage`.
void CopyPresented(const PixelBuffer& frame, const IntRect* rects, int32 count, PixelBuffer* shown,
				   std::vector<IntRect>* damage, std::size_t limit);

} // namespace gfx

#endif
