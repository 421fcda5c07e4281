// A color written out in each of the formats people copy colors in.
#include "ColorFormat.h"

#include "ColorNames.h"
#include "ColorSpace.h"
#include "ColorTextParser.h"

#include <cmath>
#include <cstring>

namespace {

constexpr const char* kFormatNames[FORMAT_COUNT] = {
	"hex", "rgb", "rgb%", "float", "hsl", "hsv", "hwb", "cmyk", "lab", "oklch", "name",
};

// Beyond its own decimals, the most a number gets to read back exactly.
constexpr int32 kMostExtraDecimals = 4;

// One number of a text, before rounding.
struct Number
{
	double value;
	int32 decimals; // always written
	const char* unit;
	bool hue; // 360 is written as 0
};

struct Layout
{
	const char* open;
	const char* separator;
	const char* close;
};

struct Numbers
{
	Number number[4];
	int32 count;
};

// The decimal digits of `value`, at least `least` of them (zeros first).
void AppendDigits(BString* text, uint64 value, int32 least)
{
	char digits[24];
	int32 count = 0;
	while (count < least || value != 0) {
		digits[sizeof digits - 1 - count++] = char('0' + value % 10);
		value /= 10;
	}
	text->Append(digits + sizeof digits - count, count);
}

// `value` rounded half up to `decimals` (plus as many more as needed, up
// to `extra`, dropping trailing zeros).
void AppendNumber(BString* text, const Number& number, int32 extra)
{
	int64 scale = 1;
	for (int32 i = 0; i < number.decimals + extra; i++)
		scale *= 10;
	int64 scaled = int64(std::floor(number.value * double(scale) + 0.5 + 1e-9));
	if (number.hue && scaled >= 360 * scale)
		scaled -= 360 * scale;
	int32 decimals = number.decimals + extra;
	while (decimals > number.decimals && scaled % 10 == 0) {
		scaled /= 10;
		scale /= 10;
		decimals--;
	}
	const bool negative = scaled < 0;
	const uint64 magnitude = uint64(negative ? -scaled : scaled);
	if (negative)
		*text << '-';
	AppendDigits(text, magnitude / uint64(scale), 1);
	if (decimals > 0) {
		*text << '.';
		AppendDigits(text, magnitude % uint64(scale), decimals);
	}
	*text << number.unit;
}

BString Write(const Layout& layout, const Numbers& numbers, int32 extra)
{
	BString text(layout.open);
	for (int32 i = 0; i < numbers.count; i++) {
		if (i > 0)
			text << layout.separator;
		AppendNumber(&text, numbers.number[i], extra);
	}
	text << layout.close;
	return text;
}

bool IsGray(rgb_color color)
{
	return color.red == color.green && color.green == color.blue;
}

Number Hue(double degrees, int32 decimals = 0)
{
	return Number{degrees, decimals, "", true};
}

Number Percent(double fraction, int32 decimals = 0)
{
	return Number{fraction * 100, decimals, "%", false};
}

Number Plain(double value, int32 decimals)
{
	return Number{value, decimals, "", false};
}

Numbers HueNumbers(const ColorTriple& model)
{
	return Numbers{{Hue(model[0]), Percent(model[1]), Percent(model[2])}, 3};
}

Numbers FormatNumbers(rgb_color color, color_format format)
{
	const ColorTriple rgb = RgbFromColor(color);
	switch (format) {
	case FORMAT_RGB:
		return Numbers{{Plain(color.red, 0), Plain(color.green, 0), Plain(color.blue, 0)}, 3};
	case FORMAT_RGB_PERCENT:
		return Numbers{{Percent(rgb[0]), Percent(rgb[1]), Percent(rgb[2])}, 3};
	case FORMAT_FLOAT:
		return Numbers{{Plain(rgb[0], 3), Plain(rgb[1], 3), Plain(rgb[2], 3)}, 3};
	case FORMAT_HSL:
		return HueNumbers(HslFromRgb(rgb));
	case FORMAT_HSV:
		return HueNumbers(HsvFromRgb(rgb));
	case FORMAT_HWB:
		return HueNumbers(HwbFromRgb(rgb));
	case FORMAT_CMYK: {
		const ColorQuad cmyk = CmykFromRgb(rgb);
		return Numbers{{Percent(cmyk[0]), Percent(cmyk[1]), Percent(cmyk[2]), Percent(cmyk[3])}, 4};
	}
	case FORMAT_LAB: {
		ColorTriple lab = LabFromRgb(rgb);
		// A gray is on the axis; the matrices' rounding only puts it
		// a hair off, which would print as "-0.0".
		if (IsGray(color))
			lab[1] = lab[2] = 0;
		return Numbers{{Number{lab[0], 1, "%", false}, Plain(lab[1], 1), Plain(lab[2], 1)}, 3};
	}
	case FORMAT_OKLCH: {
		ColorTriple lch = OklchFromRgb(rgb);
		if (IsGray(color))
			lch[1] = lch[2] = 0;
		return Numbers{{Percent(lch[0], 1), Plain(lch[1], 3), Hue(lch[2], 1)}, 3};
	}
	default:
		return Numbers{{}, 0};
	}
}

constexpr Layout kLayouts[FORMAT_COUNT] = {
	{"#", "", ""},		  // hex, written apart
	{"rgb(", ", ", ")"},  // rgb
	{"rgb(", ", ", ")"},  // rgb%
	{"", ", ", ""},		  // float
	{"hsl(", ", ", ")"},  // hsl
	{"hsv(", ", ", ")"},  // hsv
	{"hwb(", " ", ")"},	  // hwb
	{"cmyk(", ", ", ")"}, // cmyk
	{"lab(", " ", ")"},	  // lab
	{"oklch(", " ", ")"}, // oklch
	{"", "", ""},		  // name, written apart
};

// Whole channel levels and three decimals of their fractions read back as
// written, for every level; other formats mix the channels, so a text is read
// back before it is kept.
bool AlwaysReadsBack(color_format format)
{
	return format == FORMAT_RGB || format == FORMAT_FLOAT;
}

bool ReadsBackAs(const BString& text, rgb_color color)
{
	rgb_color parsed;
	return ParseColorText(text.String(), text.Length(), &parsed) && parsed.red == color.red &&
		   parsed.green == color.green && parsed.blue == color.blue;
}

BString FormatHex(rgb_color color)
{
	constexpr char kDigits[] = "0123456789abcdef";
	const uint8 channels[3] = {color.red, color.green, color.blue};
	char text[7] = {'#'};
	for (int32 i = 0; i < 3; i++) {
		text[1 + 2 * i] = kDigits[channels[i] >> 4];
		text[2 + 2 * i] = kDigits[channels[i] & 0xf];
	}
	BString hex;
	hex.Append(text, 7);
	return hex;
}

BString FormatName(rgb_color color)
{
	const char* exact = ExactColorName(color);
	if (exact != NULL)
		return BString(exact);
	BString text("~");
	text << NearestColorName(color);
	return text;
}

} // namespace

const char* ColorFormatName(color_format format)
{
	if (format < 0 || format >= FORMAT_COUNT)
		return NULL;
	return kFormatNames[format];
}

bool FindColorFormat(const char* name, color_format* format)
{
	if (name == NULL)
		return false;
	for (int32 i = 0; i < FORMAT_COUNT; i++) {
		if (strcmp(name, kFormatNames[i]) == 0) {
			*format = color_format(i);
			return true;
		}
	}
	return false;
}

BString FormatColor(rgb_color color, color_format format)
{
	if (format == FORMAT_HEX)
		return FormatHex(color);
	if (format == FORMAT_NAME)
		return FormatName(color);
	if (format < 0 || format >= FORMAT_COUNT)
		return BString();
	const Numbers numbers = FormatNumbers(color, format);
	if (AlwaysReadsBack(format))
		return Write(kLayouts[format], numbers, 0);
	BString text;
	for (int32 extra = 0; extra <= kMostExtraDecimals; extra++) {
		text = Write(kLayouts[format], numbers, extra);
		if (ReadsBackAs(text, color))
			break;
	}
	return text;
}
