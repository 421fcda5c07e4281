// UTF-8 decoding and encoding.
#include "support/Utf8.h"

namespace kit::utf8 {

uint32 NextCodePoint(const char* text, int32 length, int32& index)
{
	uint8 lead = uint8(text[index++]);
	if (lead < 0x80)
		return lead;

	// The lead byte fixes the sequence's length and the range of its second
	// byte, which is what shuts out overlong forms, surrogates and values
	// beyond U+10FFFF.
	int32 trailing;
	uint32 codePoint;
	uint8 low = 0x80;
	uint8 high = 0xbf;
	if (lead >= 0xc2 && lead <= 0xdf) {
		trailing = 1;
		codePoint = lead & 0x1f;
	} else if (lead >= 0xe0 && lead <= 0xef) {
		trailing = 2;
		codePoint = lead & 0x0f;
		if (lead == 0xe0)
			low = 0xa0;
		if (lead == 0xed)
			high = 0x9f;
	} else if (lead >= 0xf0 && lead <= 0xf4) {
		trailing = 3;
		codePoint = lead & 0x07;
		if (lead == 0xf0)
			low = 0x90;
		if (lead == 0xf4)
			high = 0x8f;
	} else {
		return kReplacementCharacter;
	}

	for (int32 i = 0; i < trailing; i++) {
		if (index >= length)
			return kReplacementCharacter;
		uint8 byte = uint8(text[index]);
		if (byte < low || byte > high)
			return kReplacementCharacter;
		low = 0x80;
		high = 0xbf;
		codePoint = codePoint << 6 | (byte & 0x3f);
		index++;
	}
	return codePoint;
}

int32 PutCodePoint(uint32 code, char* bytes, int32 size)
{
	int32 count = code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
	if (code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff) || count >= size)
		return 0;
	if (count == 1) {
		bytes[0] = char(code);
	} else {
		static const uint8 kLead[] = {0, 0, 0xc0, 0xe0, 0xf0};
		for (int32 i = count - 1; i > 0; i--) {
			bytes[i] = char(0x80 | (code & 0x3f));
			code >>= 6;
		}
		bytes[0] = char(kLead[count] | code);
	}
	bytes[count] = '\0';
	return count;
}

} // namespace kit::utf8
