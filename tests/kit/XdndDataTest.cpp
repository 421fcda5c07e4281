/*
 * Checks the conversions between raw XDND data and the program's own values: text bytes, the
 * choice among offered types, and the five longs of the enter, position and status messages. Each
 * test passes literal arrays and compares the results, partly by feeding what one function packs
 * to the one that unpacks it. The tests share no state, so their order does not matter.
 */
#include "host/x11/XdndData.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace host::x11::xdnd;

TEST(XdndText, DecodeStripsTrailingNulsOnlyAndReadsLatin1ForString)
{
	EXPECT_EQ(DecodeText(kUtf8String, "#ff8000\0\0", 9), "#ff8000");
	// The expected string is built with an explicit length of 3, because a plain literal would end
	// at the inner nul that has to survive.
	EXPECT_EQ(DecodeText(kTextPlain, "a\0b\0", 4), std::string("a\0b", 3));
	EXPECT_EQ(DecodeText(kTextUtf8, "\0\0", 2), "");
	EXPECT_EQ(DecodeText(kTextUtf8, NULL, 5), "");
	EXPECT_EQ(DecodeText(kUtf8String, "caf\xc3\xa9", 5), "caf\xc3\xa9");
	EXPECT_EQ(DecodeText(kString, "caf\xe9\0", 5), "caf\xc3\xa9");
}

TEST(XdndText, EncodeForStringKeepsLatin1AndLeavesOutTheRest)
{
	EXPECT_EQ(EncodeText(kUtf8String, "caf\xc3\xa9"), "caf\xc3\xa9");
	EXPECT_EQ(EncodeText(kString, "caf\xc3\xa9"), "caf\xe9");
	// U+20AC lies above U+00FF, so all three of its bytes go and only the "!" is left.
	EXPECT_EQ(EncodeText(kString, "\xe2\x82\xac!"), "!");	  // the euro sign
	EXPECT_EQ(EncodeText(kString, "\xf0\x9f\x98\x80x"), "x"); // four bytes
	EXPECT_EQ(EncodeText(kString, "\xc3"), "");				  // cut short
	EXPECT_EQ(EncodeText(kString, "\x80\x80z"), "z");		  // stray continuations
}

TEST(XdndTypes, ChoosesColorFirstThenTextsInOrder)
{
	// The position in this array is the type's constant and its rank. {103, 101, 104} gives
	// kUtf8String because 101 comes earliest here, whatever the order of the offer.
	const unsigned long wanted[kTypeCount] = {100, 101, 102, 103, 104};
	struct Case
	{
		std::vector<unsigned long> offered;
		int32 expected;
	} cases[] = {
		{{104, 103, 100}, kColor},		{{104, 102}, kTextUtf8}, {{7, 104}, kString},
		{{103, 101, 104}, kUtf8String}, {{7, 8, 9}, -1},		 {{}, -1},
	};
	for (const Case& c : cases)
		EXPECT_EQ(ChooseType(c.offered.data(), c.offered.size(), wanted), c.expected);
}

TEST(XdndTypes, AnUninternedWantedTypeMatchesNothing)
{
	// Zero stands for an atom that does not exist, so an offered 0 must not match a wanted 0; only
	// 55 counts.
	const unsigned long wanted[kTypeCount] = {0, 0, 0, 0, 55};
	const unsigned long offered[] = {0, 55};
	EXPECT_EQ(ChooseType(offered, 2, wanted), kString);
	EXPECT_EQ(ChooseType(offered, 1, wanted), -1);
}

TEST(XdndEnter, ParsesVersionTypesAndTheListBit)
{
	// The version sits in the top byte and bit 0 is the list flag. The empty middle slot is
	// skipped, so 11, 0, 13 yields two types.
	long l[5] = {0x400001, (5L << 24) | 1, 11, 0, 13};
	Enter enter;
	ASSERT_TRUE(ParseEnter(l, &enter));
	EXPECT_EQ(enter.source, 0x400001u);
	EXPECT_EQ(enter.version, 5);
	EXPECT_TRUE(enter.typeList);
	EXPECT_EQ(enter.types, (std::vector<unsigned long>{11, 13}));

	long old[5] = {0x400001, 2L << 24, 11, 12, 13};
	EXPECT_FALSE(ParseEnter(old, &enter));
	long noSource[5] = {0, 5L << 24, 11, 12, 13};
	EXPECT_FALSE(ParseEnter(noSource, &enter));
}

TEST(XdndEnter, MadeEnterParsesBack)
{
	// The counts lie below, at and above the three type slots of the message; with 5 the list bit
	// is set and only the first three types travel.
	for (std::size_t count : {1u, 3u, 5u}) {
		std::vector<unsigned long> types;
		for (std::size_t i = 0; i < count; i++)
			types.push_back(200 + i);
		long l[5];
		MakeEnter(0x1234, types, l);
		Enter enter;
		ASSERT_TRUE(ParseEnter(l, &enter));
		EXPECT_EQ(enter.version, kVersion);
		EXPECT_EQ(enter.typeList, count > 3);
		types.resize(std::min<std::size_t>(count, 3));
		EXPECT_EQ(enter.types, types);
	}
}

TEST(XdndPosition, PointsPackIntoSixteenBitHalves)
{
	EXPECT_EQ(PackPoint(0x123, 0x456), 0x01230456L);
	struct Case
	{
		int32 x, y;
	} cases[] = {{0, 0}, {1, 65535}, {65535, 1}, {1919, 1079}};
	for (const Case& c : cases) {
		int32 x, y;
		UnpackPoint(PackPoint(c.x, c.y), &x, &y);
		EXPECT_EQ(x, c.x);
		EXPECT_EQ(y, c.y);
	}
	int32 x, y;
	UnpackPoint(-1L, &x, &y); // garbage in the high bits of a C long is not ours to read
	EXPECT_EQ(x, 65535);
	EXPECT_EQ(y, 65535);
}

TEST(XdndStatus, AcceptBitAndActionAgree)
{
	long l[5];
	MakeStatus(0x99, true, 42, l);
	EXPECT_EQ(l[0], 0x99);
	EXPECT_EQ(l[1] & 1, 1);
	EXPECT_EQ(l[4], 42);
	EXPECT_TRUE(StatusAccepted(l));
	// The action 42 is passed here too, but a refusal must send 0 in its place.
	MakeStatus(0x99, false, 42, l);
	EXPECT_EQ(l[1] & 1, 0);
	EXPECT_EQ(l[4], 0);
	EXPECT_FALSE(StatusAccepted(l));

	long acceptWithoutAction[5] = {0x99, 1, 0, 0, 0};
	EXPECT_FALSE(StatusAccepted(acceptWithoutAction));
}
