/*
 * Counts, cuts and compares UTF-8 texts in characters, so that offsets sent to readers never
 * depend on how many bytes a character takes. Everything rests on telling a character's first byte
 * from those that continue it. Ranges work on a text split into characters, while differences are
 * found in bytes and then moved back to character borders.
 */
#include "host/atspi/AtspiText.h"

#include <algorithm>

namespace kit::atspi {

namespace {

// Continuation bytes have the form 10xxxxxx; any other byte begins a character.
bool StartsCharacter(char c)
{
	return (uint8(c) & 0xc0) != 0x80;
}

bool IsSpace(const std::string& character)
{
	return character == " " || character == "\t";
}

std::vector<std::string> Split(const BString& text)
{
	std::vector<std::string> characters;
	for (const char* c = text.String(); *c != '\0'; c++) {
		// A text that opens with a continuation byte still needs an entry to put it in.
		if (StartsCharacter(*c) || characters.empty())
			characters.emplace_back();
		characters.back() += *c;
	}
	return characters;
}

} // namespace

int32 CountCharacters(const BString& text)
{
	int32 count = 0;
	for (const char* c = text.String(); *c != '\0'; c++)
		count += StartsCharacter(*c);
	return count;
}

std::string Characters(const BString& text, int32 first, int32 last)
{
	std::string out;
	int32 index = -1;
	for (const char* c = text.String(); *c != '\0'; c++) {
		if (StartsCharacter(*c))
			index++;
		if (index >= first && (last < 0 || index < last))
			out += *c;
	}
	return out;
}

int32 CharacterAt(const BString& text, int32 offset)
{
	const std::string one = Characters(text, offset, offset + 1);
	if (one.empty())
		return 0;
	const uint8 lead = uint8(one[0]);
	// The lead byte tells how many bytes follow and how many of its own bits count. For C3 A9, one
	// follows: 0x03 shifted by 6, with 0x29 added, is 0xE9.
	const int32 extra = lead >= 0xf0 ? 3 : lead >= 0xe0 ? 2 : lead >= 0xc0 ? 1 : 0;
	int32 code = extra == 0 ? lead : lead & (0x3f >> extra);
	for (size_t i = 1; i < one.size(); i++)
		code = (code << 6) | (uint8(one[i]) & 0x3f);
	return code;
}

TextRange RangeAt(const BString& text, int32 offset, TextUnit unit)
{
	const std::vector<std::string> c = Split(text);
	const int32 count = int32(c.size());
	offset = std::clamp<int32>(offset, 0, count);
	// Words are runs between spaces, as a double click selects them.
	const auto wordStart = [&](int32 i) {
		return i < count && !IsSpace(c[size_t(i)]) && (i == 0 || IsSpace(c[size_t(i - 1)]));
	};
	const auto wordEnd = [&](int32 i) {
		return i > 0 && !IsSpace(c[size_t(i - 1)]) && (i == count || IsSpace(c[size_t(i)]));
	};
	TextRange range{0, count};
	switch (unit) {
	case TextUnit::Character:
		range = {offset, std::min(offset + 1, count)};
		break;
	case TextUnit::WordStart:
		// In "one two", offset 1 gives 0 to 4, "one " with its space. Without a word start on
		// either side, the range keeps the text's own ends.
		for (int32 i = offset; i > 0; i--) {
			if (wordStart(i)) {
				range.start = i;
				break;
			}
		}
		for (int32 i = offset + 1; i <= count; i++) {
			if (wordStart(i)) {
				range.end = i;
				break;
			}
		}
		break;
	case TextUnit::WordEnd:
		// In "one two", offset 4 gives 3 to 7, " two" with the space before it; offset 3 is itself
		// a word's end and gives 0 to 3.
		for (int32 i = offset; i <= count; i++) {
			if (wordEnd(i)) {
				range.end = i;
				break;
			}
		}
		for (int32 i = range.end - 1; i > 0; i--) {
			if (wordEnd(i)) {
				range.start = i;
				break;
			}
		}
		break;
	case TextUnit::Whole:
		break;
	}
	return range;
}

TextChange Difference(const BString& before, const BString& after)
{
	const std::string a = before.String();
	const std::string b = after.String();
	size_t prefix = 0;
	while (prefix < a.size() && prefix < b.size() && a[prefix] == b[prefix])
		prefix++;
	// Both go on with the same character's continuation bytes, or neither does.
	while (prefix > 0 && ((prefix < a.size() && !StartsCharacter(a[prefix])) ||
						  (prefix < b.size() && !StartsCharacter(b[prefix]))))
		prefix--;
	size_t suffix = 0;
	// The suffix may not reach into the prefix: from "aa" to "aaa" the prefix takes 2, leaving one
	// "a" inserted at 2.
	while (suffix < a.size() - prefix && suffix < b.size() - prefix &&
		   a[a.size() - 1 - suffix] == b[b.size() - 1 - suffix])
		suffix++;
	// The suffix's bytes are the same in both texts, so checking one is enough.
	while (suffix > 0 && !StartsCharacter(a[a.size() - suffix]))
		suffix--;
	TextChange change;
	change.start = CountCharacters(BString(a.c_str(), int32(prefix)));
	change.removed = a.substr(prefix, a.size() - prefix - suffix);
	change.inserted = b.substr(prefix, b.size() - prefix - suffix);
	return change;
}

} // namespace kit::atspi
