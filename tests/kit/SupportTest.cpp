/*
 * Checks the text BString produces when numbers and characters are appended, and how BRect
 * measures, tests and insets a rectangle whose edges belong to it.
 */
#include <Rect.h>
#include <String.h>

#include <gtest/gtest.h>

TEST(String, FloatsCarryExactlyTwoDecimals)
{
	const struct
	{
		int channel;
		const char* text;
	} cases[] = {{0, "0.00"}, {1, "0.00"}, {2, "0.01"}, {128, "0.50"}, {255, "1.00"}};
	// The value is rounded, not cut: 2/255 is 0.0078 and gives "0.01", while 1/255 is 0.0039 and
	// gives "0.00".
	for (const auto& c : cases) {
		BString text;
		text << float(c.channel) / 255;
		EXPECT_STREQ(text.String(), c.text) << c.channel;
	}
}

TEST(String, IntegersAndCharactersAppend)
{
	BString text("#");
	text << int32(-12) << ' ' << uint32(4000000000u);
	text += 'x';
	EXPECT_STREQ(text.String(), "#-12 4000000000x");
	EXPECT_EQ(text.Length(), 16);
}

TEST(Rect, EdgesAreInclusive)
{
	BRect rect(10, 100, 30, 120);
	// Width is right minus left, 30 - 10 = 20, although 21 whole coordinates lie inside.
	EXPECT_EQ(rect.Width(), 20);
	EXPECT_EQ(rect.Height(), 20);
	EXPECT_TRUE(rect.Contains(BPoint(30, 120)));
	EXPECT_FALSE(rect.Contains(BPoint(31, 120)));
	rect.InsetBy(1, 2);
	EXPECT_EQ(rect, BRect(11, 102, 29, 118));
	EXPECT_EQ(rect.LeftTop(), BPoint(11, 102));
}
