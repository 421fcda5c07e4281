// Latin-1 and UTF-8, and which of them each text type carries.
#include "support/TextEncoding.h"

#include "support/Utf8.h"

#include <SupportDefs.h>

namespace kit::text {

namespace {

enum class Charset { kUtf8, kLatin1, kUnstated };

struct Rule
{
	std::string_view type;
	Charset charset;
};

// STRING is Latin-1 and UTF8_STRING is UTF-8 (ICCCM). Bare text/plain names no
// charset, and the freedesktop drag and drop convention takes an unstated one
// to be ISO-8859-1, so that is what we write under it. Many peers put UTF-8
// there all the same, and Latin-1 with any letter beyond ASCII is hardly ever
// valid UTF-8, so what reads as UTF-8 is taken as UTF-8. TEXT is read the same
// way: its owner picks the encoding, and a Wayland offer does not say which.
constexpr Rule kRules[] = {
	{"UTF8_STRING", Charset::kUtf8}, {"text/plain;charset=utf-8", Charset::kUtf8},
	{"STRING", Charset::kLatin1},	 {"text/plain", Charset::kUnstated},
	{"TEXT", Charset::kUnstated},
};

Charset CharsetOf(std::string_view type)
{
	for (const Rule& rule : kRules) {
		if (rule.type == type)
			return rule.charset;
	}
	return Charset::kUtf8;
}

} // namespace

std::string Latin1ToUtf8(std::string_view latin1)
{
	std::string out;
	out.reserve(latin1.size());
	for (char c : latin1) {
		char bytes[3];
		out.append(bytes, size_t(kit::utf8::PutCodePoint(uint8(c), bytes, sizeof bytes)));
	}
	return out;
}

std::string Utf8ToLatin1(std::string_view utf8)
{
	std::string out;
	const int32 length = int32(utf8.size());
	for (int32 index = 0; index < length;) {
		uint32 code = kit::utf8::NextCodePoint(utf8.data(), length, index);
		if (code <= 0xff)
			out += char(code);
	}
	return out;
}

// The decoder marks malformed input with U+FFFD, which is also a character in
// its own right; only the latter encodes back to the bytes it came from.
bool IsValidUtf8(std::string_view text)
{
	const int32 length = int32(text.size());
	for (int32 index = 0; index < length;) {
		int32 start = index;
		uint32 code = kit::utf8::NextCodePoint(text.data(), length, index);
		if (code != kit::utf8::kReplacementCharacter)
			continue;
		char bytes[5];
		int32 count = kit::utf8::PutCodePoint(code, bytes, sizeof bytes);
		if (text.substr(size_t(start), size_t(index - start)) != std::string_view(bytes, count))
			return false;
	}
	return true;
}

std::string FromType(std::string_view type, std::string_view bytes)
{
	switch (CharsetOf(type)) {
	case Charset::kLatin1:
		return Latin1ToUtf8(bytes);
	case Charset::kUnstated:
		return IsValidUtf8(bytes) ? std::string(bytes) : Latin1ToUtf8(bytes);
	case Charset::kUtf8:
		break;
	}
	return std::string(bytes);
}

std::string ToType(std::string_view type, std::string_view utf8)
{
	if (CharsetOf(type) == Charset::kUtf8)
		return std::string(utf8);
	return Utf8ToLatin1(utf8);
}

} // namespace kit::text
