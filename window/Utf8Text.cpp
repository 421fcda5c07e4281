// UTF-8 as text from other programs and files must be.
#include "Utf8Text.h"

#include <SupportDefs.h>

#include <cstddef>

bool IsUtf8(std::string_view text)
{
	size_t i = 0;
	while (i < text.size()) {
		const uint8 lead = uint8(text[i]);
		if (lead < 0x80) {
			i++;
			continue;
		}
		size_t more = 0;
		uint32 least = 0;
		// Leads 0xc0 and 0xc1 could only start overlong forms, and those above 0xf4 only codes
		// past the limit.
		if (lead >= 0xc2 && lead <= 0xdf)
			more = 1, least = 0x80;
		else if (lead >= 0xe0 && lead <= 0xef)
			more = 2, least = 0x800;
		else if (lead >= 0xf0 && lead <= 0xf4)
			more = 3, least = 0x10000;
		else
			return false;
		if (text.size() - i <= more)
			return false;
		// Keeps the lead's payload bits: the mask is 0x1f, 0x0f or 0x07 for 1, 2 or 3 further
		// bytes.
		uint32 code = lead & (0x3f >> more);
		for (size_t k = 1; k <= more; k++) {
			const uint8 next = uint8(text[i + k]);
			if ((next & 0xc0) != 0x80)
				return false;
			code = code << 6 | (next & 0x3f);
		}
		// The bytes e0 80 80 decode to 0, below the least 0x800, and are refused as overlong.
		if (code < least || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
			return false;
		i += more + 1;
	}
	return true;
}
