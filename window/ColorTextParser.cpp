// Colors written as text, as people copy them from other programs and pages.
#include "ColorTextParser.h"

#include <algorithm>

namespace {

// Past this a channel is clamped anyway; stops the sum from growing.
constexpr int32 kNumberCap = 100000;

bool IsSpace(char c)
{
	return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

int32 HexDigit(char c)
{
	if (c >= '0' && c <= '9')
		return c - '0';
	if (c >= 'a' && c <= 'f')
		return c - 'a' + 10;
	if (c >= 'A' && c <= 'F')
		return c - 'A' + 10;
	return -1;
}

uint8 Clamp(int64 value)
{
	return uint8(std::clamp<int64>(value, 0, 255));
}

// The text between `at` and `end`, read left to right.
struct Cursor
{
	// The text need not end in NUL, so each read of *at has to be preceded by a check against end.
	const char* at;
	const char* end;

	bool AtEnd() const { return at == end; }
	void SkipSpace()
	{
		while (at < end && IsSpace(*at))
			at++;
	}
	bool Take(char c)
	{
		if (at == end || *at != c)
			return false;
		at++;
		return true;
	}
	bool TakeWord(const char* word)
	{
		// Matches through a copy, so a failed match leaves the cursor where it was. Setting bit
		// 0x20 lowers ASCII capitals, which is why the word itself must be given in lower case.
		const char* p = at;
		for (; *word != '\0'; word++, p++) {
			if (p == end || (*p | 0x20) != *word)
				return false;
		}
		at = p;
		return true;
	}
};

bool ParseHex(const char* text, int32 length, rgb_color* color)
{
	if (length != 3 && length != 6)
		return false;
	int32 digits[6];
	for (int32 i = 0; i < length; i++) {
		digits[i] = HexDigit(text[i]);
		if (digits[i] < 0)
			return false;
	}
	uint8 channels[3];
	// A single digit is doubled by the factor 17: 8 becomes 136, or 0x88, and f becomes 255.
	for (int32 i = 0; i < 3; i++)
		channels[i] =
			length == 3 ? uint8(digits[i] * 17) : uint8(digits[2 * i] * 16 + digits[2 * i + 1]);
	*color = rgb_color{channels[0], channels[1], channels[2], 255};
	return true;
}

// A number with an optional sign and fraction, and an optional "%" that
// makes 100 mean 255.
bool ParseChannelNumber(Cursor* cursor, uint8* channel)
{
	const bool negative = cursor->Take('-');
	if (!negative)
		cursor->Take('+');
	int64 whole = 0;
	int64 fraction = 0; // in ten-thousandths
	int32 digits = 0;
	while (!cursor->AtEnd() && *cursor->at >= '0' && *cursor->at <= '9') {
		whole = std::min<int64>(whole * 10 + (*cursor->at - '0'), kNumberCap);
		cursor->at++;
		digits++;
	}
	if (cursor->Take('.')) {
		// The scale reaches 0 after four digits; later ones are still consumed but add nothing.
		int64 scale = 1000;
		while (!cursor->AtEnd() && *cursor->at >= '0' && *cursor->at <= '9') {
			fraction += (*cursor->at - '0') * scale;
			scale /= 10;
			cursor->at++;
			digits++;
		}
	}
	// Counts digits on both sides of the point, so ".5" and "5." pass while "." or a lone sign
	// fails.
	if (digits == 0)
		return false;
	// Rounded half up to a whole channel value.
	int64 value = whole * 10000 + fraction;
	// 50% is 500000 here, becomes 1275000, and rounds to 128 below. With whole capped at 100000
	// the product still needs 64 bits.
	if (cursor->Take('%'))
		value = value * 255 / 100;
	value = (value + 5000) / 10000;
	*channel = Clamp(negative ? -value : value);
	return true;
}

// Takes the cursor by value, so the caller's stays put, and collects the channels locally so that
// color is written only after the closing bracket ends the text.
bool ParseFunction(Cursor cursor, rgb_color* color)
{
	if (!cursor.TakeWord("rgb"))
		return false;
	cursor.SkipSpace();
	if (!cursor.Take('('))
		return false;
	uint8 channels[3];
	for (int32 i = 0; i < 3; i++) {
		cursor.SkipSpace();
		if (!ParseChannelNumber(&cursor, &channels[i]))
			return false;
		cursor.SkipSpace();
		if (!cursor.Take(i < 2 ? ',' : ')'))
			return false;
	}
	if (!cursor.AtEnd())
		return false;
	*color = rgb_color{channels[0], channels[1], channels[2], 255};
	return true;
}

} // namespace

bool ParseColorText(const char* text, int32 length, rgb_color* color)
{
	if (text == NULL || length <= 0)
		return false;
	Cursor cursor{text, text + length};
	cursor.SkipSpace();
	const char* end = cursor.end;
	while (end > cursor.at && IsSpace(end[-1]))
		end--;
	cursor.end = end;
	// After a '#' only hex digits will do; there is no falling back to the function form.
	if (cursor.Take('#'))
		return ParseHex(cursor.at, int32(cursor.end - cursor.at), color);
	// Bare digits must number six, so "abc" without its '#' is refused.
	if (cursor.end - cursor.at == 6 && ParseHex(cursor.at, 6, color))
		return true;
	return ParseFunction(cursor, color);
}
