// Changed areas: merged for the window's drawing and the hosts' damage, and
// copied into what a host shows.
#include "gfx/RectSet.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace gfx {

bool Contains(const IntRect& outer, const IntRect& inner)
{
	return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
		   inner.bottom <= outer.bottom;
}

namespace {

// The two whose union covers least beyond them become one.
void MergeClosestPair(std::vector<IntRect>* set)
{
	size_t first = 0;
	size_t second = 1;
	int64 least = Waste((*set)[0], (*set)[1]);
	for (size_t i = 0; i < set->size(); i++) {
		for (size_t j = i + 1; j < set->size(); j++) {
			const int64 waste = Waste((*set)[i], (*set)[j]);
			if (waste < least) {
				least = waste;
				first = i;
				second = j;
			}
		}
	}
	(*set)[first] = (*set)[first].Union((*set)[second]);
	set->erase(set->begin() + std::ptrdiff_t(second));
}

} // namespace

void AddToRectSet(std::vector<IntRect>* set, IntRect rect, std::size_t limit)
{
	// Drawing mostly lands inside what it has already touched.
	for (const IntRect& r : *set) {
		if (Contains(r, rect))
			return;
	}
	// What the grown rectangle joins now it may not have joined before.
	for (auto it = set->begin(); it != set->end();) {
		if (JoinsWell(*it, rect)) {
			rect = rect.Union(*it);
			set->erase(it);
			it = set->begin();
		} else {
			++it;
		}
	}
	set->push_back(rect);
	while (set->size() > std::max<std::size_t>(limit, 1))
		MergeClosestPair(set);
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
