#ifndef QUELVA_HEX_DIGIT_H
#define QUELVA_HEX_DIGIT_H

#include <SupportDefs.h>

// The value of one hexadecimal digit, either case; -1 for any other byte.
inline int32 HexDigitValue(char c)
{
	if (c >= '0' && c <= '9')
		return c - '0';
	const char lower = char(c | 0x20);
	if (lower >= 'a' && lower <= 'f')
		return lower - 'a' + 10;
	return -1;
}

#endif
