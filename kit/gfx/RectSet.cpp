// Changed areas: merged for the window's drawing and the hosts' damage, and
// copied into what a host shows.
#include "gfx/RectSet.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace gfx {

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
	if (set->size() < std::max<std::size_t>(limit, 1)) {
		set->push_back(rect);
		return;
	}
	// Full: it joins the rectangle whose union with it covers least beyond them.
	auto closest =
		std::min_element(set->begin(), set->end(), [&](const IntRect& a, const IntRect& b) {
			return Waste(a, rect) < Waste(b, rect);
		});
	*closest = closest->Union(rect);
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
