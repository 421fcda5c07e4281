// How changed areas are gathered for presenting.

#include "gfx/RectSet.h"

#include <gtest/gtest.h>

#include <vector>

using gfx::IntRect;

namespace {

// Adds one rectangle at a time, so each meets the set that those before it left. The result is
// compared in order, so a merged rectangle must also sit in the expected slot.
std::vector<IntRect> Gathered(std::initializer_list<IntRect> rects, size_t limit)
{
	std::vector<IntRect> set;
	for (const IntRect& r : rects)
		gfx::AddToRectSet(&set, r, limit);
	return set;
}

TEST(RectSet, JoinsWhatAddsLittleAndMergesTheClosestWhenFull)
{
	// Edges are inclusive. The frame's edge joins because the union of 861 pixels has only 20 that
	// neither part covers; joining the two text lines would add 1980.
	const struct
	{
		const char* what;
		std::initializer_list<IntRect> added;
		size_t limit;
		std::vector<IntRect> expected;
	} kCases[] = {
		{"a gradient's columns", {{0, 0, 0, 9}, {1, 0, 1, 9}, {2, 0, 2, 9}}, 4, {{0, 0, 2, 9}}},
		{"inside what is there", {{0, 0, 9, 9}, {2, 2, 4, 4}}, 4, {{0, 0, 9, 9}}},
		{"a frame's edge along a fill", {{0, 0, 39, 19}, {0, 20, 40, 20}}, 4, {{0, 0, 40, 20}}},
		{"lines of text one above the other",
		 {{72, 0, 90, 17}, {72, 18, 200, 35}},
		 4,
		 {{72, 0, 90, 17}, {72, 18, 200, 35}}},
		{"apart", {{0, 0, 9, 9}, {50, 50, 59, 59}}, 4, {{0, 0, 9, 9}, {50, 50, 59, 59}}},
		{"full: the closest takes the new one",
		 {{0, 0, 9, 9}, {100, 0, 109, 9}, {12, 0, 19, 9}},
		 2,
		 {{0, 0, 19, 9}, {100, 0, 109, 9}}},
	};
	for (const auto& c : kCases) {
		SCOPED_TRACE(c.what);
		EXPECT_EQ(Gathered(c.added, c.limit), c.expected);
	}
}

} // namespace
