// Colors written as text, as people copy them from other programs and pages.
#include "ColorTextParser.h"

#include "ColorNames.h"
#include "ColorSpace.h"
#include "HexDigit.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace {

// Past these a value is clamped anyway; keeps every number finite.
constexpr double kNumberCap = 1e9;
// Bounds the power of ten, so that a long row of digits cannot overflow the int32 counting it.
constexpr int32 kExponentCap = 100;
// Must be no less than the largest argument count in kFunctions, as it sizes the array
// ReadArguments fills.
constexpr int32 kMaxArguments = 4;

bool IsSpace(char c)
{
	return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool IsDigit(char c)
{
	return c >= '0' && c <= '9';
}

bool IsLetter(char c)
{
	// Setting bit 0x20 turns an ASCII capital into its small letter, so one range test covers both
	// cases.
	return (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
}

// The text between `at` and `end`, read left to right.
struct Cursor
{
	// The text need not end in a NUL, so `at` must not pass `end`. The Read functions take a
	// pointer and move the caller's cursor; the Parse functions work on a copy.
	const char* at;
	const char* end;

	bool AtEnd() const { return at == end; }
	// Past the end this gives NUL, which is neither digit, letter nor space, so callers can look
	// ahead without testing the length.
	char Peek(int32 ahead = 0) const { return end - at > ahead ? at[ahead] : '\0'; }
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
	int32 Left() const { return int32(end - at); }
};

// One argument of a color function.
struct Value
{
	enum Kind { NUMBER, PERCENT, ANGLE, NONE };
	Kind kind;
	double number; // degrees for an angle
};

// A number as CSS writes it: sign, digits, fraction, exponent.
bool ReadNumber(Cursor* cursor, double* number, bool* fraction)
{
	// Kept so that a lone sign can be given back when no digits follow.
	const char* start = cursor->at;
	const bool negative = cursor->Take('-');
	if (!negative)
		cursor->Take('+');
	double mantissa = 0;
	int32 scale = 0; // power of ten the mantissa is short of
	int32 digits = 0;
	for (; IsDigit(cursor->Peek()); cursor->at++, digits++) {
		// Beyond this the digits add nothing a double can hold, so they only raise the power of
		// ten. Further digits of a fraction are skipped outright. "12.5" ends as mantissa 125 with
		// scale -1.
		if (mantissa < 1e15)
			mantissa = mantissa * 10 + (*cursor->at - '0');
		else
			scale = std::min(scale + 1, kExponentCap);
	}
	*fraction = cursor->Peek() == '.' && IsDigit(cursor->Peek(1));
	if (*fraction) {
		cursor->at++;
		for (; IsDigit(cursor->Peek()); cursor->at++, digits++) {
			if (mantissa < 1e15) {
				mantissa = mantissa * 10 + (*cursor->at - '0');
				scale--;
			}
		}
	}
	if (digits == 0) {
		cursor->at = start;
		return false;
	}
	const char e = cursor->Peek();
	const int32 signLength = cursor->Peek(1) == '-' || cursor->Peek(1) == '+' ? 1 : 0;
	// The "e" is taken only with a digit behind it or behind its sign; otherwise it is left for
	// the caller to read as a unit.
	if ((e == 'e' || e == 'E') && IsDigit(cursor->Peek(1 + signLength))) {
		const bool down = cursor->Peek(1) == '-';
		cursor->at += 1 + signLength;
		int32 exponent = 0;
		for (; IsDigit(cursor->Peek()); cursor->at++)
			exponent = std::min(exponent * 10 + (*cursor->at - '0'), 10 * kExponentCap);
		scale = std::clamp(scale + (down ? -exponent : exponent), -10 * kExponentCap,
						   10 * kExponentCap);
	}
	// Zero is set apart because "0e999" would multiply 0 by infinity and give NaN. Other huge
	// powers may reach infinity, which the cap brings down.
	const double magnitude = mantissa == 0 ? 0 : mantissa * std::pow(10.0, scale);
	*number = std::min(magnitude, kNumberCap) * (negative ? -1 : 1);
	return true;
}

struct AngleUnit
{
	const char* name;
	double degrees;
};

constexpr AngleUnit kAngleUnits[] = {
	{"deg", 1},
	{"grad", 0.9},
	{"rad", 180 / std::numbers::pi},
	{"turn", 360},
};

// Folds the case of `text` only, so `word` must be in small letters, and `text` should hold
// letters alone, as the spans from WordLength do.
bool SameWord(const char* text, int32 length, const char* word)
{
	for (int32 i = 0; i < length; i++) {
		if (word[i] == '\0' || (text[i] | 0x20) != word[i])
			return false;
	}
	// The whole word must be used up, or "rgb" would match "rgba". This also makes the order of
	// the tables irrelevant.
	return word[length] == '\0';
}

int32 WordLength(const Cursor& cursor)
{
	int32 length = 0;
	while (length < cursor.Left() && IsLetter(cursor.at[length]))
		length++;
	return length;
}

bool ReadValue(Cursor* cursor, Value* value)
{
	const int32 word = WordLength(*cursor);
	if (word > 0) {
		if (!SameWord(cursor->at, word, "none"))
			return false;
		cursor->at += word;
		*value = Value{Value::NONE, 0};
		return true;
	}
	bool fraction;
	if (!ReadNumber(cursor, &value->number, &fraction))
		return false;
	value->kind = Value::NUMBER;
	if (cursor->Take('%')) {
		// The number stays as written, 50 for "50%"; the converters decide what a percentage is
		// worth.
		value->kind = Value::PERCENT;
		return true;
	}
	// A unit must follow the digits directly. "100grad" becomes an angle of 90, while an unknown
	// unit such as "px" fails the whole color.
	const int32 unit = WordLength(*cursor);
	if (unit == 0)
		return true;
	for (const AngleUnit& angle : kAngleUnits) {
		if (SameWord(cursor->at, unit, angle.name)) {
			cursor->at += unit;
			value->kind = Value::ANGLE;
			value->number *= angle.degrees;
			return true;
		}
	}
	return false;
}

// The arguments between the parentheses, separated by commas throughout or
// by white space throughout, the alpha after a comma or a "/" respectively.
// "none" is for the second form only, as in CSS.
bool ReadArguments(Cursor* cursor, int32 count, Value* values, Value* alpha)
{
	bool commas = false;
	for (int32 i = 0; i < count; i++) {
		cursor->SkipSpace();
		// What follows the first argument settles the form for the rest. In the spaced form a
		// later comma is not taken, and ReadValue then fails on it.
		if (i == 1)
			commas = cursor->Take(',');
		else if (i > 1 && commas && !cursor->Take(','))
			return false;
		cursor->SkipSpace();
		if (!ReadValue(cursor, &values[i]))
			return false;
	}
	cursor->SkipSpace();
	*alpha = Value{Value::NUMBER, 1};
	if (cursor->Take(commas ? ',' : '/')) {
		cursor->SkipSpace();
		if (!ReadValue(cursor, alpha))
			return false;
		cursor->SkipSpace();
	}
	// Checked once all is read, since the form is not yet known when the first value is.
	if (commas && (alpha->kind == Value::NONE ||
				   std::any_of(values, values + count,
							   [](const Value& value) { return value.kind == Value::NONE; })))
		return false;
	// Nothing may follow the parenthesis; white space at the end was already cut off by
	// ParseColorTextWithAlpha.
	return cursor->Take(')') && cursor->AtEnd();
}

// A number scaled by `numberScale`, a percentage by `percentScale`.
bool Scaled(const Value& value, double numberScale, double percentScale, double* out)
{
	switch (value.kind) {
	case Value::NUMBER:
		*out = value.number * numberScale;
		return true;
	case Value::PERCENT:
		*out = value.number * percentScale;
		return true;
	case Value::NONE:
		*out = 0;
		return true;
	case Value::ANGLE:
		break;
	}
	return false;
}

bool Unit(const Value& value, double* out)
{
	// Number and percentage mean the same here: "50" and "50%" are both 0.5, and a bare "0.5" is
	// 0.005.
	if (!Scaled(value, 0.01, 0.01, out))
		return false;
	*out = std::clamp(*out, 0.0, 1.0);
	return true;
}

bool Hue(const Value& value, double* out)
{
	// A bare number counts as degrees. The range is left open, since the conversions wrap the hue
	// or take its sine and cosine.
	if (value.kind == Value::PERCENT)
		return false;
	*out = value.kind == Value::NONE ? 0 : value.number;
	return true;
}

bool Alpha(const Value& value, uint8* alpha)
{
	double fraction;
	if (!Scaled(value, 1, 0.01, &fraction))
		return false;
	*alpha = uint8(std::floor(std::clamp(fraction, 0.0, 1.0) * 255 + 0.5));
	return true;
}

using Converter = bool (*)(const Value* values, ColorTriple* rgb);

bool ConvertRgb(const Value* values, ColorTriple* rgb)
{
	for (int32 i = 0; i < 3; i++) {
		// Numbers count out of 255 and percentages out of 100, and one color may mix them.
		// ColorFromRgb does the clamping later.
		if (!Scaled(values[i], 1 / 255.0, 0.01, &(*rgb)[i]))
			return false;
	}
	return true;
}

// The three models of hue and two fractions, told apart by `toRgb`.
template <ColorTriple (*toRgb)(const ColorTriple&)>
bool ConvertHue(const Value* values, ColorTriple* rgb)
{
	ColorTriple model;
	if (!Hue(values[0], &model[0]) || !Unit(values[1], &model[1]) || !Unit(values[2], &model[2]))
		return false;
	*rgb = toRgb(model);
	return true;
}

bool ConvertLab(const Value* values, ColorTriple* rgb)
{
	ColorTriple lab;
	// For a and b 100% stands for 125, hence 1.25 for each percent; for L the number and the
	// percentage agree.
	if (!Scaled(values[0], 1, 1, &lab[0]) || !Scaled(values[1], 1, 1.25, &lab[1]) ||
		!Scaled(values[2], 1, 1.25, &lab[2]))
		return false;
	lab[0] = std::clamp(lab[0], 0.0, 100.0);
	*rgb = RgbFromLab(lab);
	return true;
}

bool ConvertOklch(const Value* values, ColorTriple* rgb)
{
	ColorTriple lch;
	// Lightness runs from 0 to 1 as a number, and 100% of chroma is 0.4, hence 0.004 for each
	// percent.
	if (!Scaled(values[0], 1, 0.01, &lch[0]) || !Scaled(values[1], 1, 0.004, &lch[1]) ||
		!Hue(values[2], &lch[2]))
		return false;
	lch[0] = std::clamp(lch[0], 0.0, 1.0);
	// A negative chroma would otherwise turn the hue around by half a circle.
	lch[1] = std::max(lch[1], 0.0);
	*rgb = RgbFromOklch(lch);
	return true;
}

bool ConvertCmyk(const Value* values, ColorTriple* rgb)
{
	ColorQuad cmyk;
	for (int32 i = 0; i < 4; i++) {
		// Unlike in Unit, a bare number is a fraction of 1. "cmyk(0, 50%, 75%, 20%)" gives 0.8,
		// 0.4, 0.2, or 204, 102, 51.
		if (!Scaled(values[i], 1, 0.01, &cmyk[i]))
			return false;
		cmyk[i] = std::clamp(cmyk[i], 0.0, 1.0);
	}
	*rgb = RgbFromCmyk(cmyk);
	return true;
}

struct ColorFunction
{
	const char* name;
	// Without the alpha, which ReadArguments accepts after any of them. Must match the number of
	// values `convert` reads.
	int32 arguments;
	Converter convert;
};

constexpr ColorFunction kFunctions[] = {
	{"rgb", 3, ConvertRgb},
	{"rgba", 3, ConvertRgb},
	{"hsl", 3, ConvertHue<RgbFromHsl>},
	{"hsla", 3, ConvertHue<RgbFromHsl>},
	{"hwb", 3, ConvertHue<RgbFromHwb>},
	{"hsv", 3, ConvertHue<RgbFromHsv>},
	{"lab", 3, ConvertLab},
	{"oklch", 3, ConvertOklch},
	{"cmyk", 4, ConvertCmyk},
};

bool ParseFunction(Cursor cursor, int32 nameLength, rgb_color* color)
{
	const char* name = cursor.at;
	cursor.at += nameLength;
	cursor.SkipSpace();
	if (!cursor.Take('('))
		return false;
	for (const ColorFunction& function : kFunctions) {
		if (!SameWord(name, nameLength, function.name))
			continue;
		Value values[kMaxArguments];
		Value alphaValue;
		ColorTriple rgb;
		uint8 alpha;
		// The order matters: `convert` reads `values` only once ReadArguments has filled them, and
		// `color` is written only when all three steps succeed.
		if (!ReadArguments(&cursor, function.arguments, values, &alphaValue) ||
			!function.convert(values, &rgb) || !Alpha(alphaValue, &alpha))
			return false;
		*color = ColorFromRgb(rgb, alpha);
		return true;
	}
	return false;
}

bool ParseWord(Cursor cursor, rgb_color* color)
{
	const int32 length = WordLength(cursor);
	if (length == 0)
		return false;
	// With text left after the word it can only be a function; "light blue" fails there for want
	// of a parenthesis.
	if (length < cursor.Left())
		return ParseFunction(cursor, length, color);
	if (SameWord(cursor.at, length, "transparent")) {
		*color = rgb_color{0, 0, 0, 0};
		return true;
	}
	return FindNamedColor(cursor.at, length, color);
}

bool ParseHex(const char* text, int32 length, rgb_color* color)
{
	if (length != 3 && length != 4 && length != 6 && length != 8)
		return false;
	int32 digits[8];
	for (int32 i = 0; i < length; i++) {
		digits[i] = HexDigitValue(text[i]);
		if (digits[i] < 0)
			return false;
	}
	const bool shortForm = length <= 4;
	// Opaque unless a fourth channel is given. A single digit is doubled by the factor 17: "#1af"
	// gives 17, 170, 255.
	uint8 channels[4] = {0, 0, 0, 255};
	for (int32 i = 0; i < length / (shortForm ? 1 : 2); i++)
		channels[i] =
			shortForm ? uint8(digits[i] * 17) : uint8(digits[2 * i] * 16 + digits[2 * i + 1]);
	*color = rgb_color{channels[0], channels[1], channels[2], channels[3]};
	return true;
}

// "0.200, 0.400, 0.600": three fractions of full intensity.
bool ParseFractions(Cursor cursor, rgb_color* color)
{
	ColorTriple rgb;
	for (int32 i = 0; i < 3; i++) {
		cursor.SkipSpace();
		if (i > 0 && !cursor.Take(','))
			return false;
		cursor.SkipSpace();
		bool fraction = false;
		// The decimal point is required in each number; otherwise "51, 102, 153" would be clamped
		// to white.
		if (!ReadNumber(&cursor, &rgb[i], &fraction) || !fraction)
			return false;
	}
	if (!cursor.AtEnd())
		return false;
	*color = ColorFromRgb(rgb, 255);
	return true;
}

} // namespace

bool ParseColorTextWithAlpha(const char* text, int32 length, rgb_color* color)
{
	if (text == NULL || length <= 0 || length > kColorTextLimit)
		return false;
	Cursor cursor{text, text + length};
	// Blank text shrinks to nothing here and is turned down at the end by ParseFractions.
	while (cursor.end > cursor.at && (cursor.end[-1] == '\0' || IsSpace(cursor.end[-1])))
		cursor.end--;
	if (memchr(cursor.at, '\0', size_t(cursor.Left())) != NULL)
		return false;
	cursor.SkipSpace();
	if (cursor.Take('#'))
		return ParseHex(cursor.at, cursor.Left(), color);
	if (cursor.Left() == 8 && cursor.Peek() == '0' && (cursor.Peek(1) | 0x20) == 'x')
		return ParseHex(cursor.at + 2, 6, color);
	// A failure is not final here: "orange" also has six characters and goes on to the names.
	if (cursor.Left() == 6 && ParseHex(cursor.at, 6, color))
		return true;
	if (IsLetter(cursor.Peek()))
		return ParseWord(cursor, color);
	return ParseFractions(cursor, color);
}

bool ParseColorText(const char* text, int32 length, rgb_color* color)
{
	// A local result keeps `color` untouched when the text is not a color.
	rgb_color parsed;
	if (!ParseColorTextWithAlpha(text, length, &parsed))
		return false;
	parsed.alpha = 255;
	*color = parsed;
	return true;
}
