// Changed areas: merged for the window's drawing and the hosts' damage, and
// copied into what a host shows.
#include "gfx/RectSet.h"

#include <cstring>

namespace gfx {

bool Contains(const IntRect& outer, const IntRect& inner)
{
	return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
		   inner.bottom <= outer.bottom;
}

bool Touches(const IntRect& a, const IntRect& b)
{
	return b.left <= a.right + 1 && b.right >= a.left - 1 && b.top <= a.bottom + 1 &&
		   b.bottom >= a.top - 1;
}

void AddToRectSet(std::vector<IntRect>* set, IntRect rect, std::size_t limit)
{
	// Drawing mostly lands inside what it has already touched.
	for (const IntRect& r : *set) {
		if (Contains(r, rect))
			return;
	}
	// What the grown rectangle touches now may not have touched it before.
	for (auto it = set->begin(); it != set->end();) {
		if (Touches(*it, rect)) {
			rect = rect.Union(*it);
			set->erase(it);
			it = set->begin();
		} else {
			++it;
		}
	}
	set->push_back(rect);
	if (set->size() <= limit)
		return;
	IntRect all = set->front();
	for (const IntRect& r : *set)
		all = all.Union(r);
	set->assign(1, all);
}

void CopyPresented(const PixelBuffer& frame, const IntRect* rects, int32 count, PixelBuffer* shown,
				   std::vector<IntRect>* damage, std::size_t limit)
{
	if (shown->Width() != frame.Width() || shown->Height() != frame.Height()) {
		*shown = frame;
		damage->assign(1, frame.Bounds());
		return;
	}
	for (int32 i = 0; i < count; i++) {
		IntRect r = rects[i].Intersect(frame.Bounds());
		if (r.IsEmpty())
			continue;
		for (int32 y = r.top; y <= r.bottom; y++)
			std::memcpy(shown->Row(y) + r.left, frame.Row(y) + r.left, std::size_t(r.Width()) * 4);
		AddToRectSet(damage, r, limit);
	}
}

} // namespace gfx
