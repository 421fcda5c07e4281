/*
 * Converts channel values to and from the text of the three notations, and limits what a text view
 * accepts to match. The mode picks the branch in both directions and the row of the filter table.
 */
#include "Notation.h"

#include <TextView.h>

#include <cstdio>

namespace {

struct Notation
{
	int32 maxBytes;
	const char* allowed; // in the order they are allowed
};

// Indexed by mode, so the rows must stay in the order of MODE_FLOAT, MODE_HEX, MODE_INTEGER.
const Notation kNotations[] = {
	{4, "0123456789."},
	{2, "0123456789abcdefABCDEF"},
	{3, "0123456789"},
};

char HexDigit(int32 nibble)
{
	// 0x37 + 10 is 'A', so the letters come out in upper case.
	return char(nibble < 10 ? 0x30 + nibble : 0x37 + nibble);
}

int32 ParseFloat(const char* text)
{
	float fraction = 0.0f;
	sscanf(text, "%f", &fraction);
	// A float times 255 is exact in double; only NaN and what int32 cannot
	// hold need care, and they count as nothing typed.
	double product = double(fraction) * 255.0;
	// Written as a negated range so that NaN fails it too; ParseChannel then clamps INT32_MIN to
	// 0.
	if (!(product > -2147483649.0 && product < 2147483648.0))
		return INT32_MIN;
	// Cuts toward zero: "0.5" gives 127.5 and so 127.
	return int32(product);
}

} // namespace

BString FormatChannel(int32 value, int32 mode)
{
	BString text;
	switch (mode) {
	case MODE_FLOAT:
		text << float(value) / 255.0f;
		break;
	case MODE_HEX:
		text += HexDigit((value >> 4) & 0xF);
		text += HexDigit(value & 0xF);
		break;
	default:
		text << value;
		break;
	}
	return text;
}

int32 ParseChannel(const char* text, int32 mode)
{
	int32 result = 0;
	switch (mode) {
	case MODE_FLOAT:
		result = ParseFloat(text);
		break;
	case MODE_HEX: {
		unsigned int scanned = 0;
		sscanf(text, "%x", &scanned);
		result = int32(scanned);
		break;
	}
	default:
		sscanf(text, "%d", &result);
		break;
	}
	if (result > 255)
		result = 255;
	if (result < 0)
		result = 0;
	return result;
}

void SetNotationFilter(BTextView* view, int32 mode)
{
	// MODE_NONE ends here and leaves the view's filter as it was.
	if (mode < MODE_FLOAT || mode > MODE_INTEGER)
		return;
	const Notation& notation = kNotations[mode];
	view->SetMaxBytes(notation.maxBytes);
	for (uint32 c = 0; c < 255; c++)
		view->DisallowChar(c);
	for (const char* c = notation.allowed; *c != '\0'; c++)
		view->AllowChar(uint32(uchar(*c)));
}
