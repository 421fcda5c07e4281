// What readers are told of a text: the words and characters around an
// offset, and a change as what went and what came.
#include "host/atspi/AtspiText.h"

#include <gtest/gtest.h>

using namespace kit::atspi;

TEST(AtspiText, RangesAroundAnOffset)
{
	struct Case
	{
		const char* text;
		int32 offset;
		TextUnit unit;
		int32 start;
		int32 end;
	};
	const Case cases[] = {
		{"rgb(1, 2)", 0, TextUnit::Character, 0, 1},
		{"rgb(1, 2)", 9, TextUnit::Character, 9, 9},
		{"rgb(1, 2)", 99, TextUnit::Character, 9, 9},
		{"rgb(1, 2)", -4, TextUnit::Character, 0, 1},
		{"rgb(1, 2)", 2, TextUnit::WordStart, 0, 7},
		{"rgb(1, 2)", 6, TextUnit::WordStart, 0, 7}, // a space belongs to the word before
		{"rgb(1, 2)", 7, TextUnit::WordStart, 7, 9},
		{"  ab", 1, TextUnit::WordStart, 0, 2},
		{"ab  cd", 3, TextUnit::WordEnd, 2, 6},
		{"ab  cd", 1, TextUnit::WordEnd, 0, 2},
		{"ab  cd", 2, TextUnit::WordEnd, 0, 2},
		{"ab  ", 3, TextUnit::WordEnd, 2, 4},
		{"ab cd", 3, TextUnit::Whole, 0, 5},
		{"", 0, TextUnit::WordStart, 0, 0},
		{"", 0, TextUnit::WordEnd, 0, 0},
		{"é ü", 2, TextUnit::WordStart, 2, 3}, // characters, not bytes
	};
	for (const Case& c : cases) {
		const TextRange range = RangeAt(c.text, c.offset, c.unit);
		EXPECT_EQ(range.start, c.start) << c.text << " at " << c.offset;
		EXPECT_EQ(range.end, c.end) << c.text << " at " << c.offset;
	}
}

TEST(AtspiText, ChangesAsWhatWentAndWhatCame)
{
	struct Case
	{
		const char* before;
		const char* after;
		int32 start;
		const char* removed;
		const char* inserted;
	};
	const Case cases[] = {
		{"200", "200", 3, "", ""},	 {"", "200", 0, "", "200"},	  {"200", "", 0, "200", ""},
		{"200", "250", 1, "0", "5"}, {"200", "2000", 3, "", "0"}, {"aa", "a", 1, "a", ""},
		{"#é1", "#è1", 1, "é", "è"}, // one byte differs, the whole character goes
		{"aéb", "ab", 1, "é", ""},
	};
	for (const Case& c : cases) {
		const TextChange change = Difference(c.before, c.after);
		EXPECT_EQ(change.start, c.start) << c.before << " -> " << c.after;
		EXPECT_EQ(change.removed, c.removed) << c.before << " -> " << c.after;
		EXPECT_EQ(change.inserted, c.inserted) << c.before << " -> " << c.after;
	}
}
