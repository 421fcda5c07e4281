#ifndef GFX_RECT_SET_H
#define GFX_RECT_SET_H

#include "gfx/PixelBuffer.h"

#include <cstddef>
#include <vector>

namespace gfx {

// Inline: asked for every stroke.
inline bool Contains(const IntRect& outer, const IntRect& inner)
{
	return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
		   inner.bottom <= outer.bottom;
}

// Overlapping or bordering: their union covers nothing more than a gap-free run.
inline bool Touches(const IntRect& a, const IntRect& b)
{
	return b.left <= a.right + 1 && b.right >= a.left - 1 && b.top <= a.bottom + 1 &&
		   b.bottom >= a.top - 1;
}

inline int64 Area(const IntRect& r)
{
	return int64(r.Width()) * int64(r.Height());
}

// What the union of the two covers that neither does (less their overlap).
inline int64 Waste(const IntRect& a, const IntRect& b)
{
	return Area(a.Union(b)) - Area(a) - Area(b);
}

// Touching, and their union covers little that neither does: a gradient's
// columns, a frame's edge along a filled area, overlapping rectangles. Lines
// of text of different lengths stacked above one another do not join.
inline bool JoinsWell(const IntRect& a, const IntRect& b)
{
	if (!Touches(a, b))
		return false;
	// Side by side at the same height or width: nothing is added.
	if ((a.top == b.top && a.bottom == b.bottom) || (a.left == b.left && a.right == b.right))
		return true;
	return 8 * Waste(a, b) <= Area(a.Union(b));
}

// Adds rect to a set, merging it with the rectangles it joins well. With
// `limit` rectangles in the set, it is merged with the one whose union with it
// covers least beyond them: more are not worth handing on one by one, and one
// bounding rectangle of scattered changes would hand on much that did not.
void AddToRectSet(std::vector<IntRect>* set, IntRect rect, std::size_t limit);

// Brings a host's copy of the shown frame up to a presented one: the given
// rectangles, or all of it when the size changed. What changed joins `damage`.
void CopyPresented(const PixelBuffer& frame, const IntRect* rects, int32 count, PixelBuffer* shown,
				   std::vector<IntRect>* damage, std::size_t limit);

} // namespace gfx

#endif
