/*
 * Checks the name table in both directions: from a counted run of bytes to a color, and from a
 * color back to its exact or nearest name. Lookups by name report success through their result and
 * write the color through a pointer, while lookups by color return a C string, or NULL when no
 * exact name exists.
 */
#include "ColorNames.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(ColorNames, FindsNamesInAnyCaseByTheirLengthAlone)
{
	rgb_color color = {};
	ASSERT_TRUE(FindNamedColor("SteelBlue", 9, &color));
	EXPECT_EQ(color, (rgb_color{0x46, 0x82, 0xb4, 255}));
	// Only the given length is read: "redx" cut at 3 is red.
	ASSERT_TRUE(FindNamedColor("redx", 3, &color));
	EXPECT_EQ(color, (rgb_color{255, 0, 0, 255}));
	// A failed lookup must leave the output alone. One marker set before the loop is enough, since
	// none of these words may write to it.
	color = {1, 2, 3, 4};
	// The last literal is split because a hex escape takes in all the hex digits after it, so a
	// "d" written straight after \xa9 would become part of the escape.
	for (const char* word : {"re", "reds", "steel blue", "transparent", "",
							 "r\xc3\xa9"
							 "d"})
		EXPECT_FALSE(FindNamedColor(word, int32(strlen(word)), &color)) << word;
	EXPECT_EQ(color, (rgb_color{1, 2, 3, 4}));
}

TEST(ColorNames, NamesExactColorsAndTheNearestOtherwise)
{
	struct Case
	{
		rgb_color color;
		const char* exact; // NULL when no name is exact
		const char* nearest;
	};
	// The 0x47 case is one step of red past steelblue's 0x46: that is enough to lose the exact
	// name but not the nearest one.
	const Case cases[] = {
		{{0x46, 0x82, 0xb4, 255}, "steelblue", "steelblue"},
		{{0x46, 0x82, 0xb4, 0}, "steelblue", "steelblue"}, // alpha aside
		{{0, 255, 255, 255}, "aqua", "aqua"},			   // not "cyan"
		{{0x80, 0x80, 0x80, 255}, "gray", "gray"},		   // not "grey"
		{{0x66, 0x33, 0x99, 255}, "rebeccapurple", "rebeccapurple"},
		{{0x47, 0x82, 0xb4, 255}, NULL, "steelblue"},
		{{0x33, 0x66, 0x99, 255}, NULL, "steelblue"},
		{{1, 1, 1, 255}, NULL, "black"},
		{{0xfe, 0xfe, 0xfe, 255}, NULL, "white"},
	};
	for (const Case& c : cases) {
		const char* exact = ExactColorName(c.color);
		if (c.exact == NULL)
			EXPECT_EQ(exact, nullptr) << exact;
		else
			EXPECT_STREQ(exact, c.exact);
		EXPECT_STREQ(NearestColorName(c.color), c.nearest);
	}
}

} // namespace
