#include "support/TextEncoding.h"

#include <gtest/gtest.h>

#include <string>

using namespace kit::text;

namespace {

// The bytes each text type carries for a piece of UTF-8, and what a peer's
// bytes under that type read as.
TEST(TextEncoding, EachTypeWritesAndReadsItsCharset)
{
	const struct
	{
		const char* type;
		std::string utf8;
		std::string wire;
	} kWrites[] = {
		{"UTF8_STRING", "caf\xc3\xa9 \xe2\x82\xac", "caf\xc3\xa9 \xe2\x82\xac"},
		{"text/plain;charset=utf-8", "caf\xc3\xa9", "caf\xc3\xa9"},
		{"STRING", "caf\xc3\xa9 \xc3\xbf", "caf\xe9 \xff"},
		{"text/plain", "caf\xc3\xa9", "caf\xe9"},
		{"application/x-unknown", "caf\xc3\xa9", "caf\xc3\xa9"},
		// Nothing in Latin-1 stands for a lost character, so it is left out.
		{"STRING", "5\xe2\x82\xac!", "5!"},
		{"STRING", "\xf0\x9f\x98\x80x", "x"},
		{"text/plain", "a\xc3", "a"},
		{"STRING", "\x80\x80z", "z"},
	};
	for (const auto& c : kWrites)
		EXPECT_EQ(ToType(c.type, c.utf8), c.wire) << c.type << " " << c.utf8;

	const struct
	{
		const char* type;
		std::string wire;
		std::string utf8;
	} kReads[] = {
		{"STRING", "caf\xe9 \xff", "caf\xc3\xa9 \xc3\xbf"},
		{"STRING", "caf\xc3\xa9", "caf\xc3\x83\xc2\xa9"}, // Latin-1 even when it looks like UTF-8
		{"UTF8_STRING", "caf\xc3\xa9", "caf\xc3\xa9"},
		{"text/plain", "caf\xc3\xa9", "caf\xc3\xa9"},
		{"text/plain", "caf\xe9", "caf\xc3\xa9"},
		{"TEXT", "\xe9t\xe9", "\xc3\xa9t\xc3\xa9"},
		{"TEXT", "\xe2\x82\xac", "\xe2\x82\xac"},
		{"text/plain", std::string("a\0b", 3), std::string("a\0b", 3)},
	};
	for (const auto& c : kReads)
		EXPECT_EQ(FromType(c.type, c.wire), c.utf8) << c.type << " " << c.wire;
}

TEST(TextEncoding, Latin1RoundTripsEveryByte)
{
	std::string all;
	for (int byte = 0; byte < 256; byte++)
		all += char(byte);
	std::string utf8 = Latin1ToUtf8(all);
	EXPECT_EQ(utf8.size(), 128u + 2 * 128u);
	EXPECT_TRUE(IsValidUtf8(utf8));
	EXPECT_EQ(Utf8ToLatin1(utf8), all);
}

TEST(TextEncoding, ValidUtf8IsWellFormedOnly)
{
	const struct
	{
		std::string text;
		bool valid;
	} kCases[] = {
		{"", true},
		{"plain", true},
		{"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80", true},
		{"\xef\xbf\xbd", true}, // U+FFFD itself
		{"\xc3", false},		// cut short
		{"\xe2\x82", false},
		{"\x80", false},			 // stray continuation
		{"\xc0\xaf", false},		 // overlong
		{"\xed\xa0\x80", false},	 // surrogate
		{"\xf4\x90\x80\x80", false}, // beyond U+10FFFF
		{"\xe9t\xe9", false},		 // Latin-1
	};
	for (const auto& c : kCases)
		EXPECT_EQ(IsValidUtf8(c.text), c.valid) << testing::PrintToString(c.text);
}

} // namespace
