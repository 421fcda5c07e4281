/*
 * Checks ParsePaletteText and WritePaletteText on text in memory. A table pairs each input with
 * the colors it must give, an empty list standing for a refusal; further tests cover the size
 * limit and a round trip from writer to parser. The parser gets an explicit length and a maximum
 * count, here 13, and must leave the caller's colors alone when it refuses.
 */
#include "PaletteText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Colors = std::vector<rgb_color>;

const rgb_color kRed = {255, 0, 0, 255};
const rgb_color kTeal = {0, 0x80, 0x80, 255};
const rgb_color kBlue = {0x33, 0x66, 0xcc, 255};

bool operator==(const Colors& a, const Colors& b)
{
	if (a.size() != b.size())
		return false;
	for (size_t i = 0; i < a.size(); i++) {
		if (a[i] != b[i])
			return false;
	}
	return true;
}

// Makes a failed comparison readable: kTeal comes out as "(0 128 128 255)", alpha last.
std::string Describe(const Colors& colors)
{
	// Appended piece by piece: GCC's -O3 warns falsely on "(" + std::string.
	std::string text;
	for (const rgb_color& c : colors) {
		const char* separator = "(";
		for (const uint8 channel : {c.red, c.green, c.blue, c.alpha}) {
			text += separator;
			text += std::to_string(channel);
			separator = " ";
		}
		text += ")";
	}
	return text;
}

Colors Repeat(rgb_color color, size_t count)
{
	return Colors(count, color);
}

struct Case
{
	const char* name;
	std::string text;
	Colors colors; // empty: refused
};

TEST(PaletteText, ReadsTheFormsOtherProgramsWrite)
{
	const Case cases[] = {
		{"a GIMP palette",
		 "GIMP Palette\nName: Mine\nColumns: 3\n# made by hand\n255   0   0\tRed\n"
		 "  0 128 128 Teal green\n\n51 102 204\n",
		 {kRed, kTeal, kBlue}},
		{"a GIMP palette with CRLF and no final new line",
		 "GIMP Palette\r\nName: x\r\n255 0 0\tRed\r\n0 128 128",
		 {kRed, kTeal}},
		{"a GIMP row above 255", "GIMP Palette\n256 0 0\tToo red\n", {}},
		{"a GIMP row of two channels", "GIMP Palette\n255 0\n", {}},
		{"a GIMP row with a stray word", "GIMP Palette\n255 0 0x\n", {}},
		{"a GIMP palette without rows", "GIMP Palette\nName: Empty\n", {}},
		{"the header alone", "GIMP Palette", {}},
		{"CSS custom properties in a block",
		 ":root {\n  --red: #ff0000;\n  /* a comment; with a brace } */\n"
		 "  --teal: rgb(0, 128, 128);\n  --blue: #36c\n}\n",
		 {kRed, kTeal, kBlue}},
		{"bare custom properties", "--a:#f00;--b: 008080 ;", {kRed, kTeal}},
		{"a custom property that is no color", ":root { --red: #f00; --gap: 4px; }", {}},
		{"another declaration", ":root { color: #f00; }", {}},
		{"a comment left open", "--a: #f00; /* open", {}},
		{"a custom property without a name", "--: #f00;", {}},
		{"new lines", "#ff0000\n#008080\r\n#3366cc\n", {kRed, kTeal, kBlue}},
		{"commas and spaces", " #ff0000,008080 ,  rgb(51, 102, 204),", {kRed, kTeal, kBlue}},
		{"one color", "#3366cc", {kBlue}},
		{"names and CSS forms with spaces inside",
		 "red\nTeal, rgb(51 102 204 / 50%)",
		 {kRed, kTeal, {0x33, 0x66, 0xcc, 128}}},
		{"CSS forms in custom properties",
		 "--a: hsl(0 100% 50%); --b: transparent;",
		 {kRed, {0, 0, 0, 0}}},
		{"an entry that is no color", "#ff0000, #008080, blue-ish", {}},
		{"a parenthesis left open", "#ff0000 rgb(1, 2, 3", {}},
		{"only separators", " ,\n, ", {}},
		{"nothing", "", {}},
		{"a NUL inside", std::string("#ff0000\0#008080", 15), {}},
		{"trailing NULs", std::string("#ff0000\0\0", 9), {kRed}},
		{"invalid UTF-8",
		 "GIMP Palette\n255 0 0\tR\xe9"
		 "d\n",
		 {}},
		{"UTF-8 names and a byte order mark",
		 "\xEF\xBB\xBFGIMP Palette\n255 0 0\tRot \xc3\xa9\n",
		 {kRed}},
		{"more than the limit, cut",
		 std::string(200, ' ') + "#f00 #f00 #f00 #f00 #f00 #f00 "
								 "#f00 #f00 #f00 #f00 #f00 #f00 #f00 #f00 #f00 #3366cc",
		 Repeat(kRed, 13)},
		{"a bad entry after the limit",
		 "#f00 #f00 #f00 #f00 #f00 #f00 #f00 #f00 #f00 #f00 "
		 "#f00 #f00 #f00 #f00 nope",
		 {}},
	};
	for (const Case& c : cases) {
		// Starts with a color in it, so a refusal must leave that color and a success must replace
		// it, not append to it.
		Colors colors = {kBlue};
		// The length is passed because some cases hold NUL bytes. Past 13 colors the text is cut
		// but still checked: fifteen reds and a blue give 13 reds, while fourteen reds and "nope"
		// are refused.
		const bool read = ParsePaletteText(c.text.data(), int32(c.text.size()), 13, &colors);
		EXPECT_EQ(read, !c.colors.empty()) << c.name;
		const Colors expected = c.colors.empty() ? Colors{kBlue} : c.colors;
		EXPECT_TRUE(colors == expected) << c.name << ": " << Describe(colors);
	}
}

// A million short rows are more than the limit allows; just under it they are read and cut.
TEST(PaletteText, LongTextIsCutOrRefusedWhole)
{
	std::string rows = "GIMP Palette\n";
	// Each row is 8 bytes, so the loop ends with fewer than 8 bytes left below the limit.
	while (rows.size() + 8 <= size_t(kPaletteTextLimit))
		rows += "0 0 0 x\n";
	Colors colors;
	ASSERT_TRUE(ParsePaletteText(rows.data(), int32(rows.size()), 13, &colors));
	EXPECT_EQ(colors.size(), 13u);
	std::string million = "GIMP Palette\n";
	// 13 bytes of header and a million rows of 6 bytes make 6,000,013 bytes.
	for (int32 i = 0; i < 1000000; i++)
		million += "0 0 0\n";
	// Drops the 13 colors of the first parse, so that finding it empty below shows the refusal
	// added nothing.
	colors.clear();
	EXPECT_FALSE(ParsePaletteText(million.data(), int32(million.size()), 13, &colors));
	EXPECT_TRUE(colors.empty());
}

TEST(PaletteText, WritesAGimpPaletteThatReadsBack)
{
	// The first and last wells differ from the rest, so a reversed or shifted order would fail the
	// comparison at the end.
	Colors wells = Repeat(kTeal, 13);
	wells[0] = kRed;
	wells[12] = kBlue;
	const std::string text = WritePaletteText(wells.data(), 13);
	// The four header lines are 13 + 13 + 12 + 2 = 40 characters.
	EXPECT_EQ(text.substr(0, 40), "GIMP Palette\nName: Quelva\nColumns: 13\n#\n");
	// Channels are padded to three places, and the leading new line in the pattern ties the match
	// to the start of a row.
	EXPECT_NE(text.find("\n255   0   0\tWell 1\n"), std::string::npos) << text;
	EXPECT_NE(text.find("\n 51 102 204\tWell 13\n"), std::string::npos) << text;
	Colors read;
	ASSERT_TRUE(ParsePaletteText(text.data(), int32(text.size()), 13, &read));
	EXPECT_TRUE(read == wells) << Describe(read);
}

} // namespace
