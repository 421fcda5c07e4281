// The merging of changed areas, shared by the window's drawing and the hosts' damage.
#include "gfx/RectSet.h"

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

} // namespace gfx
