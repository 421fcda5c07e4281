#include "ColorTextParser.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct Case
{
	std::string text;
	bool accepted;
	rgb_color color; // when accepted
};

TEST(ColorTextParser, ReadsWholeColorsAndRefusesTheRest)
{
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
		rgb_color color = {1, 2, 3, 4};
		const bool accepted = ParseColorText(c.text.data(), int32(c.text.size()), &color);
		EXPECT_EQ(accepted, c.accepted) << '"' << c.text << '"';
		if (!c.accepted) {
			EXPECT_EQ(color, (rgb_color{1, 2, 3, 4})) << '"' << c.text << "\" changed the color";
			continue;
		}
		EXPECT_EQ(color, c.color) << '"' << c.text << '"';
	}
}

TEST(ColorTextParser, ReadsUpToFourKilobytesAndNoMore)
{
	rgb_color color = {};
	std::string padded = "#ff8800" + std::string(kColorTextLimit - 7, ' ');
	EXPECT_TRUE(ParseColorText(padded.data(), int32(padded.size()), &color));
	padded += ' ';
	EXPECT_FALSE(ParseColorText(padded.data(), int32(padded.size()), &color));
	const std::string digits = "rgb(" + std::string(kColorTextLimit - 10, '9') + ",0,0)";
	ASSERT_TRUE(ParseColorText(digits.data(), int32(digits.size()), &color));
	EXPECT_EQ(color.red, 255);
	const std::string exponent = "rgb(1e999999999,0,1e-999999999)";
	ASSERT_TRUE(ParseColorText(exponent.data(), int32(exponent.size()), &color));
	EXPECT_EQ(color, (rgb_color{255, 0, 0, 255}));
	const std::string junk(10 << 20, '\x80');
	EXPECT_FALSE(ParseColorText(junk.data(), int32(junk.size()), &color));
	EXPECT_FALSE(ParseColorText(NULL, 7, &color));
}

} // namespace
