/*
 * Checks the color formatter in two ways: against a table of expected texts, and by feeding what
 * it writes to the color parser and comparing the channels. The table catches an error that
 * formatter and parser make alike, which a round trip would hide; the round trips reach many more
 * colors than the table holds. Color names are checked only against the table, since they need not
 * read back. The last test turns to the names of the formats themselves and the lookup that finds
 * a format by name.
 */
#include "ColorFormat.h"
#include "ColorTextParser.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>

namespace {

// One color and the text expected for it in each format.
struct Reference
{
	rgb_color color;
	// Indexed by color_format value, so the texts of a row stand in the enum's order, and a change
	// to that order means reordering every row. A row with too few texts still compiles: the rest
	// are null and fail the comparison. The last text is the color's name, with '~' in front when
	// the color is only near the named one: #808080 is "gray", #777777 is "~gray".
	std::array<const char*, FORMAT_COUNT> texts;
};

// Every number here was checked against Color.js (rounded as printed): the
// matrices and the rounding are where conversions go wrong.
const Reference kReferences[] = {
	{{0x00, 0x00, 0x00, 255},
	 {"#000000", "rgb(0, 0, 0)", "rgb(0%, 0%, 0%)", "0.000, 0.000, 0.000", "hsl(0, 0%, 0%)",
	  "hsv(0, 0%, 0%)", "hwb(0 0% 100%)", "cmyk(0%, 0%, 0%, 100%)", "lab(0.0% 0.0 0.0)",
	  "oklch(0.0% 0.000 0.0)", "black"}},
	{{0xff, 0xff, 0xff, 255},
	 {"#ffffff", "rgb(255, 255, 255)", "rgb(100%, 100%, 100%)", "1.000, 1.000, 1.000",
	  "hsl(0, 0%, 100%)", "hsv(0, 0%, 100%)", "hwb(0 100% 0%)", "cmyk(0%, 0%, 0%, 0%)",
	  "lab(100.0% 0.0 0.0)", "oklch(100.0% 0.000 0.0)", "white"}},
	{{0x77, 0x77, 0x77, 255},
	 {"#777777", "rgb(119, 119, 119)", "rgb(46.7%, 46.7%, 46.7%)", "0.467, 0.467, 0.467",
	  "hsl(0, 0%, 46.7%)", "hsv(0, 0%, 46.7%)", "hwb(0 46.7% 53.3%)", "cmyk(0%, 0%, 0%, 53.3%)",
	  "lab(50.0% 0.0 0.0)", "oklch(56.9% 0.000 0.0)", "~gray"}},
	{{0x80, 0x80, 0x80, 255},
	 {"#808080", "rgb(128, 128, 128)", "rgb(50%, 50%, 50%)", "0.502, 0.502, 0.502",
	  "hsl(0, 0%, 50%)", "hsv(0, 0%, 50%)", "hwb(0 50% 50%)", "cmyk(0%, 0%, 0%, 50%)",
	  "lab(53.6% 0.0 0.0)", "oklch(60.0% 0.000 0.0)", "gray"}},
	{{0x01, 0x01, 0x01, 255},
	 {"#010101", "rgb(1, 1, 1)", "rgb(0.4%, 0.4%, 0.4%)", "0.004, 0.004, 0.004", "hsl(0, 0%, 0.4%)",
	  "hsv(0, 0%, 0.4%)", "hwb(0 0.4% 99.6%)", "cmyk(0%, 0%, 0%, 99.6%)", "lab(0.3% 0.0 0.0)",
	  "oklch(6.7% 0.000 0.0)", "~black"}},
	{{0xfe, 0xfe, 0xfe, 255},
	 {"#fefefe", "rgb(254, 254, 254)", "rgb(99.6%, 99.6%, 99.6%)", "0.996, 0.996, 0.996",
	  "hsl(0, 0%, 99.6%)", "hsv(0, 0%, 99.6%)", "hwb(0 99.6% 0.4%)", "cmyk(0%, 0%, 0%, 0.4%)",
	  "lab(99.7% 0.0 0.0)", "oklch(99.7% 0.000 0.0)", "~white"}},
	{{0xff, 0x00, 0x00, 255},
	 {"#ff0000", "rgb(255, 0, 0)", "rgb(100%, 0%, 0%)", "1.000, 0.000, 0.000", "hsl(0, 100%, 50%)",
	  "hsv(0, 100%, 100%)", "hwb(0 0% 0%)", "cmyk(0%, 100%, 100%, 0%)", "lab(54.3% 80.8 69.9)",
	  "oklch(62.8% 0.258 29.2)", "red"}},
	{{0x00, 0xff, 0x00, 255},
	 {"#00ff00", "rgb(0, 255, 0)", "rgb(0%, 100%, 0%)", "0.000, 1.000, 0.000",
	  "hsl(120, 100%, 50%)", "hsv(120, 100%, 100%)", "hwb(120 0% 0%)", "cmyk(100%, 0%, 100%, 0%)",
	  "lab(87.8% -79.3 81.0)", "oklch(86.6% 0.295 142.5)", "lime"}},
	{{0x00, 0x00, 0xff, 255},
	 {"#0000ff", "rgb(0, 0, 255)", "rgb(0%, 0%, 100%)", "0.000, 0.000, 1.000",
	  "hsl(240, 100%, 50%)", "hsv(240, 100%, 100%)", "hwb(240 0% 0%)", "cmyk(100%, 100%, 0%, 0%)",
	  "lab(29.57% 68.29 -112.03)", "oklch(45.2% 0.3132 264.05)", "blue"}},
	{{0xff, 0xff, 0x00, 255},
	 {"#ffff00", "rgb(255, 255, 0)", "rgb(100%, 100%, 0%)", "1.000, 1.000, 0.000",
	  "hsl(60, 100%, 50%)", "hsv(60, 100%, 100%)", "hwb(60 0% 0%)", "cmyk(0%, 0%, 100%, 0%)",
	  "lab(97.6% -15.7 93.4)", "oklch(96.8% 0.211 109.77)", "yellow"}},
	{{0x00, 0xff, 0xff, 255},
	 {"#00ffff", "rgb(0, 255, 255)", "rgb(0%, 100%, 100%)", "0.000, 1.000, 1.000",
	  "hsl(180, 100%, 50%)", "hsv(180, 100%, 100%)", "hwb(180 0% 0%)", "cmyk(100%, 0%, 0%, 0%)",
	  "lab(90.7% -50.7 -15.0)", "oklch(90.5% 0.155 194.8)", "aqua"}},
	{{0xff, 0x00, 0xff, 255},
	 {"#ff00ff", "rgb(255, 0, 255)", "rgb(100%, 0%, 100%)", "1.000, 0.000, 1.000",
	  "hsl(300, 100%, 50%)", "hsv(300, 100%, 100%)", "hwb(300 0% 0%)", "cmyk(0%, 100%, 0%, 0%)",
	  "lab(60.17% 93.54 -60.5)", "oklch(70.17% 0.3225 328.36)", "fuchsia"}},
	{{0x33, 0x66, 0x99, 255},
	 {"#336699", "rgb(51, 102, 153)", "rgb(20%, 40%, 60%)", "0.200, 0.400, 0.600",
	  "hsl(210, 50%, 40%)", "hsv(210, 66.7%, 60%)", "hwb(210 20% 40%)",
	  "cmyk(66.7%, 33.3%, 0%, 40%)", "lab(41.5% -4.6 -33.5)", "oklch(49.9% 0.099 250.4)",
	  "~steelblue"}},
	{{0x46, 0x82, 0xb4, 255},
	 {"#4682b4", "rgb(70, 130, 180)", "rgb(27.5%, 51%, 70.6%)", "0.275, 0.510, 0.706",
	  "hsl(207, 44%, 49%)", "hsv(207.3, 61.1%, 70.6%)", "hwb(207.3 27.5% 29.4%)",
	  "cmyk(61.1%, 27.8%, 0%, 29.4%)", "lab(52.0% -8.4 -32.8)", "oklch(58.8% 0.099 245.7)",
	  "steelblue"}},
	{{0x66, 0x33, 0x99, 255},
	 {"#663399", "rgb(102, 51, 153)", "rgb(40%, 20%, 60%)", "0.400, 0.200, 0.600",
	  "hsl(270, 50%, 40%)", "hsv(270, 66.7%, 60%)", "hwb(270 20% 40%)",
	  "cmyk(33.3%, 66.7%, 0%, 40%)", "lab(32.4% 38.4 -47.7)", "oklch(44.0% 0.160 303.4)",
	  "rebeccapurple"}},
	{{0xff, 0x88, 0x00, 255},
	 {"#ff8800", "rgb(255, 136, 0)", "rgb(100%, 53.3%, 0%)", "1.000, 0.533, 0.000",
	  "hsl(32, 100%, 50%)", "hsv(32, 100%, 100%)", "hwb(32 0% 0%)", "cmyk(0%, 46.7%, 100%, 0%)",
	  "lab(69.4% 41.7 75.7)", "oklch(74.4% 0.181 56.5)", "~darkorange"}},
	{{0x12, 0x34, 0x56, 255},
	 {"#123456", "rgb(18, 52, 86)", "rgb(7.1%, 20.4%, 33.7%)", "0.071, 0.204, 0.337",
	  "hsl(210, 65.4%, 20.4%)", "hsv(210, 79.1%, 33.7%)", "hwb(210 7.1% 66.3%)",
	  "cmyk(79.1%, 39.5%, 0%, 66.3%)", "lab(20.7% -2.3 -24.6)", "oklch(31.9% 0.072 251.2)",
	  "~midnightblue"}},
	{{0xab, 0xcd, 0xef, 255},
	 {"#abcdef", "rgb(171, 205, 239)", "rgb(67.1%, 80.4%, 93.7%)", "0.671, 0.804, 0.937",
	  "hsl(210, 68%, 80.4%)", "hsv(210, 28.5%, 93.7%)", "hwb(210 67.1% 6.3%)",
	  "cmyk(28.5%, 14.2%, 0%, 6.3%)", "lab(80.8% -6.0 -20.8)", "oklch(83.5% 0.060 248.6)",
	  "~lightsteelblue"}},
	{{0xc0, 0xff, 0xee, 255},
	 {"#c0ffee", "rgb(192, 255, 238)", "rgb(75.3%, 100%, 93.3%)", "0.753, 1.000, 0.933",
	  "hsl(163.8, 100%, 87.6%)", "hsv(163.8, 24.7%, 100%)", "hwb(163.8 75.3% 0%)",
	  "cmyk(24.7%, 0%, 6.7%, 0%)", "lab(95.4% -23.0 1.4)", "oklch(95.3% 0.067 176.4)",
	  "~lightcyan"}},
	{{0x80, 0x00, 0x00, 255},
	 {"#800000", "rgb(128, 0, 0)", "rgb(50%, 0%, 0%)", "0.502, 0.000, 0.000", "hsl(0, 100%, 25%)",
	  "hsv(0, 100%, 50%)", "hwb(0 0% 50%)", "cmyk(0%, 100%, 100%, 50%)", "lab(26.2% 48.5 39.4)",
	  "oklch(37.7% 0.155 29.2)", "maroon"}},
	{{0x01, 0x00, 0x00, 255},
	 {"#010000", "rgb(1, 0, 0)", "rgb(0.4%, 0%, 0%)", "0.004, 0.000, 0.000", "hsl(0, 100%, 0.2%)",
	  "hsv(0, 100%, 0.4%)", "hwb(0 0% 99.6%)", "cmyk(0%, 100%, 100%, 99.6%)", "lab(0.1% 0.3 0.1)",
	  "oklch(4.2% 0.017 29.2)", "~black"}},
	{{0xff, 0xff, 0xfe, 255},
	 {"#fffffe", "rgb(255, 255, 254)", "rgb(100%, 100%, 99.6%)", "1.000, 1.000, 0.996",
	  "hsl(60, 100%, 99.8%)", "hsv(60, 0.4%, 100%)", "hwb(60 99.6% 0%)", "cmyk(0%, 0%, 0.4%, 0%)",
	  "lab(100.0% -0.1 0.5)", "oklch(100.0% 0.001 106.4)", "~white"}},
	{{0xff, 0x00, 0x01, 255},
	 {"#ff0001", "rgb(255, 0, 1)", "rgb(100%, 0%, 0.4%)", "1.000, 0.000, 0.004",
	  "hsl(359.8, 100%, 50%)", "hsv(359.8, 100%, 100%)", "hwb(359.8 0% 0%)",
	  "cmyk(0%, 100%, 99.6%, 0%)", "lab(54.3% 80.8 69.6)", "oklch(62.8% 0.2576 29.18)", "~red"}},
	{{0x30, 0x01, 0x15, 255},
	 {"#300115", "rgb(48, 1, 21)", "rgb(18.8%, 0.4%, 8.2%)", "0.188, 0.004, 0.082",
	  "hsl(334.5, 95.9%, 9.6%)", "hsv(334.5, 97.9%, 18.8%)", "hwb(334.5 0.4% 81.2%)",
	  "cmyk(0%, 98%, 56%, 81%)", "lab(6.5% 25.0 0.3)", "oklch(20.2% 0.079 0.0)", "~midnightblue"}},
	{{0x7f, 0x7f, 0x80, 255},
	 {"#7f7f80", "rgb(127, 127, 128)", "rgb(49.8%, 49.8%, 50.2%)", "0.498, 0.498, 0.502",
	  "hsl(240, 0.4%, 50%)", "hsv(240, 0.8%, 50.2%)", "hwb(240 49.8% 49.8%)",
	  "cmyk(0.8%, 0.8%, 0%, 49.8%)", "lab(53.2% 0.1 -0.5)", "oklch(59.7% 0.001 286.4)", "~gray"}},
	{{0x20, 0xb2, 0xaa, 255},
	 {"#20b2aa", "rgb(32, 178, 170)", "rgb(12.5%, 69.8%, 66.7%)", "0.125, 0.698, 0.667",
	  "hsl(176.7, 69.5%, 41.2%)", "hsv(176.7, 82%, 69.8%)", "hwb(176.7 12.5% 30.2%)",
	  "cmyk(82%, 0%, 4.5%, 30.2%)", "lab(65.5% -38.8 -6.9)", "oklch(69.12% 0.1142 188.96)",
	  "lightseagreen"}},
};

// Compares each row text by text. The expectations don't stop the test, so one run lists all the
// differences, and the message gives the row's hex text to tell which color failed whatever the
// format.
TEST(ColorFormat, WritesEveryFormatAsTheReferenceDoes)
{
	for (const Reference& reference : kReferences) {
		for (int32 i = 0; i < FORMAT_COUNT; i++) {
			EXPECT_STREQ(FormatColor(reference.color, color_format(i)).String(), reference.texts[i])
				<< ColorFormatName(color_format(i)) << " of " << reference.texts[FORMAT_HEX];
		}
	}
}

// Whole numbers where they say the same color; a decimal more where they do
// not: "hsv(210, 67%, 60%)" would read back with a red of 50, not 51.
TEST(ColorFormat, KeepsWholeNumbersOnlyWhereTheyReadBack)
{
	const rgb_color color = {0x33, 0x66, 0x99, 255};
	// The largest channel is 153 and the smallest 51, so lightness is 204 / 510 = 40% and
	// saturation 102 / 204 = 50%. Both are whole already and need no decimal.
	EXPECT_STREQ(FormatColor(color, FORMAT_HSL).String(), "hsl(210, 50%, 40%)");
	// Saturation is 102 / 153 = 66.67%. At 67% red would be 153 * 0.33 = 50.49, which rounds to
	// 50; at 66.7% it is 50.95, which rounds to 51.
	EXPECT_STREQ(FormatColor(color, FORMAT_HSV).String(), "hsv(210, 66.7%, 60%)");
	// Magenta needs its decimal as well: at 33% green would be 153 * 0.67 = 102.51, which rounds
	// to 103 instead of 102. Black is exactly 40% and stays whole beside the others.
	EXPECT_STREQ(FormatColor(color, FORMAT_CMYK).String(), "cmyk(66.7%, 33.3%, 0%, 40%)");
	// Alpha is not part of any format.
	EXPECT_STREQ(FormatColor({0x33, 0x66, 0x99, 0}, FORMAT_RGB).String(), "rgb(51, 102, 153)");
}

// Walks a grid of colors through the formatter and back through the parser that also reads alpha.
TEST(ColorFormat, EveryTextButTheNameReadsBackAsTheSameColor)
{
	int32 failures = 0;
	// Steps of 17 take in both 0 and 255, which gives 16 levels a channel and 4096 colors.
	for (int32 red = 0; red < 256; red += 17) {
		for (int32 green = 0; green < 256; green += 17) {
			for (int32 blue = 0; blue < 256; blue += 17) {
				const rgb_color color = {uint8(red), uint8(green), uint8(blue), 255};
				// After ten failures this condition is false at once for each remaining color, so
				// a broken conversion gives ten messages and not thousands.
				for (int32 i = 0; i < FORMAT_COUNT && failures < 10; i++) {
					// A name can stand for several colors: #777777 and #7f7f80 are both "~gray".
					if (i == FORMAT_NAME)
						continue;
					const BString text = FormatColor(color, color_format(i));
					// Cleared for each text, so a result left from an earlier one can't pass for
					// this one's.
					rgb_color parsed = {};
					const bool read =
						ParseColorTextWithAlpha(text.String(), text.Length(), &parsed);
					if (!read || parsed != color) {
						// The channels are cast to int because a uint8 would be streamed as a
						// character.
						ADD_FAILURE() << text.String() << " reads back as " << int(parsed.red)
									  << ", " << int(parsed.green) << ", " << int(parsed.blue)
									  << ", " << int(parsed.alpha);
						failures++;
					}
				}
			}
		}
	}
}

// These are written without being read back, so every level of every channel
// must read back as itself.
TEST(ColorFormat, HexRgbAndFloatReadBackAtEveryLevel)
{
	for (int32 level = 0; level < 256; level++) {
		// The three channels run through their levels in different orders, so 256 colors are
		// enough to give each channel every level. Blue does so because 97 is odd: level * 97
		// modulo 256 takes each value once, for instance 291 - 256 = 35 at level 3.
		const rgb_color color = {uint8(level), uint8(255 - level), uint8(level * 97), 255};
		// Three decimals are enough for the float format: rounding is off by at most 0.0005, while
		// half a level is about 0.002.
		for (const color_format format : {FORMAT_HEX, FORMAT_RGB, FORMAT_FLOAT}) {
			const BString text = FormatColor(color, format);
			rgb_color parsed = {};
			ASSERT_TRUE(ParseColorText(text.String(), text.Length(), &parsed)) << text.String();
			// Only the three color channels are compared here; alpha is left out.
			ASSERT_TRUE(parsed.red == color.red && parsed.green == color.green &&
						parsed.blue == color.blue)
				<< text.String();
		}
	}
}

TEST(ColorFormat, NamesEachFormatAndFindsItByName)
{
	for (int32 i = 0; i < FORMAT_COUNT; i++) {
		const char* name = ColorFormatName(color_format(i));
		ASSERT_NE(name, nullptr);
		// Starts as a value that is no format, so a lookup that reports success without storing
		// anything fails the next comparison.
		color_format found = FORMAT_COUNT;
		EXPECT_TRUE(FindColorFormat(name, &found)) << name;
		EXPECT_EQ(found, color_format(i));
	}
	// Spelled out because the loop above would accept any set of distinct names.
	EXPECT_STREQ(ColorFormatName(FORMAT_RGB_PERCENT), "rgb%");
	// FORMAT_COUNT is one past the last format and has no name.
	EXPECT_EQ(ColorFormatName(FORMAT_COUNT), nullptr);
	// Shared by all the failing lookups below: one check at the end shows that none of them wrote
	// to it.
	color_format untouched = FORMAT_LAB;
	// The match is exact: capitals, a trailing space or a longer word starting with a format's
	// name don't count.
	for (const char* name : {"HEX", "", "hex ", "rgba", "percent"})
		EXPECT_FALSE(FindColorFormat(name, &untouched)) << name;
	EXPECT_FALSE(FindColorFormat(NULL, &untouched));
	EXPECT_EQ(untouched, FORMAT_LAB);
	// A value that is no format gives an empty text.
	EXPECT_STREQ(FormatColor({1, 2, 3, 255}, FORMAT_COUNT).String(), "");
}

} // namespace
