/*
 * Checks the conversion of channel values to text and back in the three notations, and the input
 * filter set on a text view for each. Hex and integer must survive a round trip; float, with two
 * decimals, cannot.
 */
#include "Notation.h"

#include <TextView.h>

#include <gtest/gtest.h>

namespace {

// Serves both directions: formatting goes from value to text, parsing from text to the value
// expected.
struct FormatCase
{
	int32 value;
	int32 mode;
	const char* text;
};

TEST(Notation, FormatsEachMode)
{
	// Float rounds value / 255 to two decimals: 1 is 0.0039 and shows 0.00, 129 is 0.5059 and
	// shows 0.51, 254 is 0.996 and shows 1.00.
	const FormatCase cases[] = {
		{0, MODE_FLOAT, "0.00"},   {1, MODE_FLOAT, "0.00"},	   {2, MODE_FLOAT, "0.01"},
		{128, MODE_FLOAT, "0.50"}, {129, MODE_FLOAT, "0.51"},  {254, MODE_FLOAT, "1.00"},
		{255, MODE_FLOAT, "1.00"}, {0, MODE_HEX, "00"},		   {10, MODE_HEX, "0A"},
		{171, MODE_HEX, "AB"},	   {255, MODE_HEX, "FF"},	   {0, MODE_INTEGER, "0"},
		{7, MODE_INTEGER, "7"},	   {255, MODE_INTEGER, "255"},
	};
	for (const FormatCase& c : cases)
		EXPECT_STREQ(FormatChannel(c.value, c.mode).String(), c.text)
			<< "value " << c.value << " mode " << c.mode;
}

TEST(Notation, ParsesEachModeAndClamps)
{
	// Float parsing cuts off instead of rounding: 0.5 * 255 is 127.5 and gives 127, 0.01 * 255 is
	// 2.55 and gives 2.
	const FormatCase cases[] = {
		{255, MODE_FLOAT, "1"},		{127, MODE_FLOAT, "0.5"}, {127, MODE_FLOAT, ".5"},
		{127, MODE_FLOAT, "0.50"},	{51, MODE_FLOAT, "0.2"},  {2, MODE_FLOAT, "0.01"},
		{255, MODE_FLOAT, "9.99"},	{0, MODE_FLOAT, "."},	  {0, MODE_FLOAT, ""},
		{0, MODE_FLOAT, "-0.5"},	{0, MODE_FLOAT, "1e30"}, // beyond int32: counts as no number
		{0, MODE_FLOAT, "nan"},		{171, MODE_HEX, "ab"},	  {171, MODE_HEX, "AB"},
		{15, MODE_HEX, "f"},		{0, MODE_HEX, ""},		  {255, MODE_INTEGER, "300"},
		{7, MODE_INTEGER, "007"},	{0, MODE_INTEGER, ""},	  {0, MODE_INTEGER, "-5"},
		{12, MODE_INTEGER, " 12x"},
	};
	for (const FormatCase& c : cases)
		EXPECT_EQ(ParseChannel(c.text, c.mode), c.value) << '"' << c.text << "\" mode " << c.mode;
}

TEST(Notation, HexAndIntegerRoundTripEveryValue)
{
	for (int32 mode : {MODE_HEX, MODE_INTEGER}) {
		for (int32 v = 0; v <= 255; v++)
			EXPECT_EQ(ParseChannel(FormatChannel(v, mode).String(), mode), v) << v;
	}
}

TEST(Notation, FloatRoundTripLosesSomeValues)
{
	int32 changed = 0;
	for (int32 v = 0; v <= 255; v++) {
		if (ParseChannel(FormatChannel(v, MODE_FLOAT).String(), MODE_FLOAT) != v)
			changed++;
	}
	// Two decimals allow 101 texts, 0.00 to 1.00, and each parses to one value, so 101 of the 256
	// values survive and 155 change.
	EXPECT_EQ(changed, 155);
	EXPECT_EQ(ParseChannel(FormatChannel(128, MODE_FLOAT).String(), MODE_FLOAT), 127);
	EXPECT_EQ(ParseChannel(FormatChannel(255, MODE_FLOAT).String(), MODE_FLOAT), 255);
}

TEST(Notation, FilterDoesNotDependOnThePreviousMode)
{
	// One view goes through all the modes, so anything an earlier filter leaves behind shows up.
	BTextView view(BRect(0, 0, 30, 20), "", BRect(0, 0, 30, 20), B_FOLLOW_NONE, B_WILL_DRAW);
	SetNotationFilter(&view, MODE_FLOAT);
	EXPECT_TRUE(view.IsAllowed('.'));
	SetNotationFilter(&view, MODE_HEX);
	EXPECT_EQ(view.MaxBytes(), 2);
	EXPECT_FALSE(view.IsAllowed('.'));
	for (uint32 c : {uint32('0'), uint32('9'), uint32('a'), uint32('f'), uint32('A'), uint32('F')})
		EXPECT_TRUE(view.IsAllowed(c)) << char(c);
	for (uint32 c : {uint32('g'), uint32('G'), uint32(' '), uint32('-'), 254u})
		EXPECT_FALSE(view.IsAllowed(c)) << c;

	SetNotationFilter(&view, MODE_INTEGER);
	EXPECT_EQ(view.MaxBytes(), 3);
	EXPECT_FALSE(view.IsAllowed('a'));
	EXPECT_TRUE(view.IsAllowed('5'));
	SetNotationFilter(&view, MODE_FLOAT);
	EXPECT_EQ(view.MaxBytes(), 4);
	EXPECT_TRUE(view.IsAllowed('.'));
	EXPECT_FALSE(view.IsAllowed('e'));
}

} // namespace
