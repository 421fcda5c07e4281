/*
 * Picks a source picture and whole factor for an icon size, then enlarges it by nearest-pixel
 * lookup.
 */
#include "gfx/IconScale.h"

namespace gfx {

IconPlan PlanIcon(int32 size)
{
	IconPlan best = {16, 0, 0};
	for (int32 source : {16, 32}) {
		const int32 factor = size / source;
		// Size 40 covers 32 pixels either way, so >= lets the later source win with {32, 1, 4}.
		if (factor > 0 && source * factor >= best.source * best.factor)
			best = {source, factor, (size - source * factor) / 2};
	}
	return best;
}

std::vector<uint32> ScaleIcon(const std::vector<uint32>& mini, const std::vector<uint32>& large,
							  int32 size)
{
	const IconPlan plan = PlanIcon(size);
	const std::vector<uint32>& picture = plan.source == 32 ? large : mini;
	// A negative size also ends here with factor 0, before size_t(size) could wrap to a huge
	// allocation.
	if (plan.factor == 0 || picture.size() != size_t(plan.source) * size_t(plan.source))
		return {};
	std::vector<uint32> out(size_t(size) * size_t(size), 0);
	const int32 drawn = plan.source * plan.factor;
	for (int32 y = 0; y < drawn; y++) {
		const size_t row = size_t(y / plan.factor) * size_t(plan.source);
		uint32* line = &out[size_t(y + plan.inset) * size_t(size) + size_t(plan.inset)];
		for (int32 x = 0; x < drawn; x++)
			line[x] = picture[row + size_t(x / plan.factor)];
	}
	return out;
}

} // namespace gfx
