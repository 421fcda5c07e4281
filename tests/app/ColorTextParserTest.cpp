/*
 * Feeds tables of strings to the color text parser and checks which are taken, which color comes
 * out, and that refused text leaves the caller's color as it was. ParseColorTextWithAlpha keeps
 * the alpha that was written, and ParseColorText reads the same text at alpha 255, so the larger
 * table runs its accepted entries through both. Text is passed as a pointer and a byte count,
 * which lets the tests put NULs inside it. The last two tests cover where such NULs may stand, how
 * long a text may be, and numbers too large or too small to hold.
 */
#include "ColorTextParser.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

namespace {

struct Case
{
	// A std::string rather than a C string, so that an entry can hold a NUL and still pass its
	// full length to the parser.
	std::string text;
	bool accepted;
	rgb_color color; // when accepted
};

TEST(ColorTextParser, ReadsWholeColorsAndRefusesTheRest)
{
	// Percentages scale to 255 and round to the nearest whole, halves going up: 50% is 127.5 and
	// gives 128, 40.5% is 103.275 and gives 103, 0.2% is 0.51 and gives 1. Plain numbers round the
	// same way, so 12.5 gives 13, and values outside 0 to 255 are clamped rather than refused. The
	// entry with a NUL states its length of 7, since a string built from the pointer alone would
	// stop at "#ff".
	const Case cases[] = {
		{"#3366cc", true, {0x33, 0x66, 0xcc, 255}},
		{"#3366CC", true, {0x33, 0x66, 0xcc, 255}},
		{"3366cc", true, {0x33, 0x66, 0xcc, 255}},
		{"#36c", true, {0x33, 0x66, 0xcc, 255}},
		{"  \t#ff8800\r\n", true, {255, 0x88, 0, 255}},
		{"rgb(51, 102, 204)", true, {51, 102, 204, 255}},
		{"RGB( 1 ,2,3 )", true, {1, 2, 3, 255}},
		{" rgb (0,0,0) ", true, {0, 0, 0, 255}},
		{"rgb(100%, 50%, 0%)", true, {255, 128, 0, 255}},
		{"rgb(20%,40.5%,0.2%)", true, {51, 103, 1, 255}},
		{"rgb(300,0,0)", true, {255, 0, 0, 255}},
		{"rgb(-5,256,99999999999999)", true, {0, 255, 255, 255}},
		{"rgb(150%,0,0)", true, {255, 0, 0, 255}},
		{"rgb(12.5, 0.4, 254.5)", true, {13, 0, 255, 255}},
		{"#ff88", true, {255, 255, 0x88, 255}}, // #rgba, alpha left out
		{"#ff88000", false, {}},
		{"#gg0000", false, {}},
		{"##ff8800", false, {}},
		{"ff88", false, {}},
		{"255", false, {}}, // a channel value, not a color
		{"0.50", false, {}},
		{"rgb(1,2)", false, {}},
		{"rgb(1,2,3,4)", true, {1, 2, 3, 255}}, // alpha 4 clamps to 1
		{"rgb(1,2,3", false, {}},
		{"rgb(1,,3)", false, {}},
		{"rgb(,,)", false, {}},
		{"rgb(1,2,3) x", false, {}},
		{"rgba(1,2,3)", true, {1, 2, 3, 255}},
		{"#ff 88 00", false, {}},
		{"", false, {}},
		{"   ", false, {}},
		{"red", true, {255, 0, 0, 255}},
		{"\xff\xfe#ff8800", false, {}},
		{"#\xc3\xa9\xc3\xa9\xc3\xa9", false, {}},
		{std::string("#ff\0"
					 "800",
					 7),
		 false,
		 {}},
	};
	for (const Case& c : cases) {
		// Set afresh for each entry, so that a refused text which still wrote a channel shows up
		// against its own entry and not a later one.
		rgb_color color = {1, 2, 3, 4};
		const bool accepted = ParseColorText(c.text.data(), int32(c.text.size()), &color);
		EXPECT_EQ(accepted, c.accepted) << '"' << c.text << '"';
		if (!c.accepted) {
			EXPECT_EQ(color, (rgb_color{1, 2, 3, 4})) << '"' << c.text << "\" changed the color";
			// The color of a refused entry is only a filler in the table and must not be compared.
			continue;
		}
		EXPECT_EQ(color, c.color) << '"' << c.text << '"';
	}
}

// CSS's own forms, alpha kept; the Lab and OKLCH examples are CSS's and
// give the colors it gives for them.
TEST(ColorTextParser, ReadsTheFormsOfCss)
{
	// Alpha scales like a channel: 0.5 is 127.5 and gives 128, 0.25 is 63.75 and gives 64, 10% is
	// 25.5 and gives 26. Hues wrap, so -120 reads as 240 (blue) and 480 as 120 (green), while
	// 0.5turn and 200grad are both 180 degrees. In hwb(90 10% 10%) the pure hue (0.5, 1, 0) is
	// scaled by 0.8 and raised by 0.1, giving 0.5, 0.9 and 0.1, or 128, 230 and 26. Commas and
	// spaces don't mix: alpha follows a comma in the first form and a slash in the second, and
	// "none" belongs to the second only.
	const Case cases[] = {
		{"#0f08", true, {0, 255, 0, 0x88}},
		{"#00ff0080", true, {0, 255, 0, 0x80}},
		{"#ABCDEF12", true, {0xab, 0xcd, 0xef, 0x12}},
		{"0xff8800", true, {255, 0x88, 0, 255}},
		{"0XFF8800", true, {255, 0x88, 0, 255}},
		{"rgb(255 0 0 / 50%)", true, {255, 0, 0, 128}},
		{"rgba(255, 0, 0, 0.5)", true, {255, 0, 0, 128}},
		{"rgb(255 128 0)", true, {255, 128, 0, 255}},
		{"rgb(100% 50% 0% / 0.25)", true, {255, 128, 0, 64}},
		{"rgb(none 128 255)", true, {0, 128, 255, 255}},
		{"rgb(255, 128, 0, 10%)", true, {255, 128, 0, 26}},
		{"rgb(1e2, 2.55e2, .5e1)", true, {100, 255, 5, 255}},
		{"hsl(120deg 100% 25%)", true, {0, 128, 0, 255}},
		{"hsl(120, 100%, 25%)", true, {0, 128, 0, 255}},
		{"HSLA(120, 100%, 25%, 0.5)", true, {0, 128, 0, 128}},
		{"hsl(0.5turn 100% 50%)", true, {0, 255, 255, 255}},
		{"hsl(3.14159rad 100% 50%)", true, {0, 255, 255, 255}},
		{"hsl(200grad 100% 50%)", true, {0, 255, 255, 255}},
		{"hsl(-120 100% 50%)", true, {0, 0, 255, 255}},
		{"hsl(480 100% 50%)", true, {0, 255, 0, 255}},
		{"hsl(210 50 40)", true, {0x33, 0x66, 0x99, 255}},
		{"hsl(none 0% 50%)", true, {128, 128, 128, 255}},
		{"hwb(90 10% 10%)", true, {128, 230, 26, 255}},
		{"hwb(0 60% 60%)", true, {128, 128, 128, 255}},	   // whiteness and blackness past 100%
		{"hwb(194 0% 0% / .5)", true, {0, 196, 255, 128}}, // green exactly 195.5, rounded up
		{"lab(29.2345% 39.3825 20.0664)", true, {0x7d, 0x23, 0x29, 255}},
		{"lab(52.2345 40.1645 59.9971)", true, {0xc6, 0x5d, 0x06, 255}},
		{"lab(60.2345 -5.3654 58.956)", true, {0x9d, 0x93, 0x18, 255}},
		{"lab(50% 20% -30%)", true, {0x87, 0x69, 0xb7, 255}},
		{"oklch(40.101% 0.12332 21.555)", true, {0x7d, 0x23, 0x29, 255}},
		{"oklch(59.686% 0.15619 49.7694)", true, {0xc6, 0x5d, 0x06, 255}},
		{"oklch(0.65125 0.13138 104.097)", true, {0x9d, 0x93, 0x18, 255}},
		{"oklch(62.8% 40% 29.2 / 50%)", true, {0xd8, 0x5b, 0x4c, 128}},
		{"RebeccaPurple", true, {0x66, 0x33, 0x99, 255}},
		{"LIGHTGOLDENRODYELLOW", true, {0xfa, 0xfa, 0xd2, 255}},
		{"transparent", true, {0, 0, 0, 0}},
		{"hsv(210, 66.7%, 60%)", true, {0x33, 0x66, 0x99, 255}},
		{"cmyk(66.7%, 33.3%, 0%, 40%)", true, {0x33, 0x66, 0x99, 255}},
		{"cmyk(0.667 0.333 0 0.4)", true, {0x33, 0x66, 0x99, 255}},
		{"0.200, 0.400, 0.600", true, {0x33, 0x66, 0x99, 255}},
		// Out of range: clamped as CSS clamps, then clipped to sRGB.
		{"rgb(300 -20 0 / 2)", true, {255, 0, 0, 255}},
		{"hsl(0 150% 50% / -1)", true, {255, 0, 0, 0}},
		{"hwb(0 -10% 120%)", true, {0, 0, 0, 255}},
		{"lab(150% 0 0)", true, {255, 255, 255, 255}},
		{"oklch(0.5 -0.1 0)", true, {0x63, 0x63, 0x63, 255}},
		{"lab(50 200 0)", true, {255, 0, 0x85, 255}},
		{"1.5, -0.5, 0.5", true, {255, 0, 128, 255}},
		// Refused.
		{"ff8800zz", false, {}},
		{"ff8800 00", false, {}},
		{"0xff880", false, {}},
		{"0xff8800aa", false, {}},
		{"#ff8800 junk", false, {}},
		{"rgb(1 2 3", false, {}},
		{"rgb(1, 2 3)", false, {}},
		{"rgb(1 2, 3)", false, {}},
		{"rgb(1 2 3, 0.5)", false, {}},
		{"rgb(1, 2, 3 / 0.5)", false, {}},
		{"rgb(1 2 3 /)", false, {}},
		{"rgb(1 2 3 4)", false, {}},
		{"rgb(none, 0, 0)", false, {}},
		{"rgb(0, 0, 0, none)", false, {}},
		{"rgb(10deg 0 0)", false, {}},
		{"rgb(1px 2 3)", false, {}},
		{"hsl(10% 50% 50%)", false, {}},
		{"hsl(210, 50%, 40%) x", false, {}},
		{"lab(50 0)", false, {}},
		{"oklch()", false, {}},
		{"red(1, 2, 3)", false, {}},
		{"rgb", false, {}},
		{"notacolor", false, {}},
		{"red blue", false, {}},
		{"1, 2, 3", false, {}}, // fractions need their decimal point
		{"0.2, 0.4", false, {}},
		{"1., 0.5, 0.5", false, {}},
		{"- 1", false, {}},
	};
	for (const Case& c : cases) {
		rgb_color color = {1, 2, 3, 4};
		const bool accepted = ParseColorTextWithAlpha(c.text.data(), int32(c.text.size()), &color);
		EXPECT_EQ(accepted, c.accepted) << '"' << c.text << '"';
		if (!c.accepted) {
			EXPECT_EQ(color, (rgb_color{1, 2, 3, 4})) << '"' << c.text << "\" changed the color";
			continue;
		}
		// The channels are cast to int for the message because a stream would print 8-bit values
		// as characters.
		EXPECT_EQ(color, c.color) << '"' << c.text << "\" gave " << int(color.red) << ", "
								  << int(color.green) << ", " << int(color.blue) << ", "
								  << int(color.alpha);
		// The opaque reading is the same color at alpha 255.
		rgb_color opaque = {};
		// Stops the test on failure, as the comparison after it would mean nothing. For
		// "transparent" the expected result here is opaque black, so this parser drops the alpha
		// but does not refuse the text.
		ASSERT_TRUE(ParseColorText(c.text.data(), int32(c.text.size()), &opaque));
		EXPECT_EQ(opaque, (rgb_color{c.color.red, c.color.green, c.color.blue, 255}));
	}
}

// NULs end the text only where nothing follows them but more NULs and
// white space, whichever end the color is at.
TEST(ColorTextParser, TakesNulsAfterTheColorOnly)
{
	using namespace std::string_literals;
	// The s suffix keeps the bytes after an embedded NUL, which a plain literal turned into a
	// string would lose. The accepted entries all spell the same color, so the loop needs only one
	// expected value.
	const std::pair<std::string, bool> cases[] = {
		{"#ff8000\0"s, true},
		{"#ff8000\0\0 \n\0"s, true},
		{" rgb(255 128 0)\0"s, true},
		{"#ff8000\0junk"s, false},
		{"\0#ff8000"s, false},
		{"#ff\0"
		 "8000"s,
		 false},
		{"rgb(255\0 128 0)"s, false},
		{"\0"s, false},
	};
	for (const auto& [text, accepted] : cases) {
		rgb_color color = {};
		// The messages go through PrintToString, which writes NULs and line breaks as escapes, so
		// entries that differ only in those can be told apart.
		EXPECT_EQ(ParseColorText(text.data(), int32(text.size()), &color), accepted)
			<< testing::PrintToString(text);
		if (accepted) {
			EXPECT_EQ(color, (rgb_color{255, 128, 0, 255})) << testing::PrintToString(text);
		}
	}
}

TEST(ColorTextParser, ReadsUpToFourKilobytesAndNoMore)
{
	rgb_color color = {};
	// "#ff8800" takes 7 bytes, so the padding brings the text to exactly kColorTextLimit, the
	// longest length accepted.
	std::string padded = "#ff8800" + std::string(kColorTextLimit - 7, ' ');
	EXPECT_TRUE(ParseColorText(padded.data(), int32(padded.size()), &color));
	// One more space changes nothing about the color, so only the length can cause the refusal.
	// White space counts towards the limit even though it is otherwise ignored.
	padded += ' ';
	EXPECT_FALSE(ParseColorText(padded.data(), int32(padded.size()), &color));
	// The wrapping takes 9 bytes, which leaves the text one byte under the limit. However long the
	// run of nines, the value must clamp to 255 and not wrap or be refused.
	const std::string digits = "rgb(" + std::string(kColorTextLimit - 10, '9') + ",0,0)";
	ASSERT_TRUE(ParseColorText(digits.data(), int32(digits.size()), &color));
	EXPECT_EQ(color.red, 255);
	// An exponent too large to hold must end at the top of the range and one too small at zero,
	// with the text still accepted.
	const std::string exponent = "rgb(1e999999999,0,1e-999999999)";
	ASSERT_TRUE(ParseColorText(exponent.data(), int32(exponent.size()), &color));
	EXPECT_EQ(color, (rgb_color{255, 0, 0, 255}));
	const std::string junk(10 << 20, '\x80');
	EXPECT_FALSE(ParseColorText(junk.data(), int32(junk.size()), &color));
	// A NULL pointer is refused even when the length given with it is not zero.
	EXPECT_FALSE(ParseColorText(NULL, 7, &color));
}

} // namespace
