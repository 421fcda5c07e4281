// Feeds arbitrary bytes to the color parser. Whatever it takes as a color
// must be written out in every format as text that reads back as that color.

#include "ColorFormat.h"
#include "ColorTextParser.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	if (size > 2 * kColorTextLimit)
		return 0;
	rgb_color color;
	if (!ParseColorTextWithAlpha(reinterpret_cast<const char*>(data), int32(size), &color))
		return 0;
	for (int32 i = 0; i < FORMAT_NAME; i++) {
		const BString text = FormatColor(color, color_format(i));
		rgb_color again;
		if (!ParseColorText(text.String(), text.Length(), &again) || again.red != color.red ||
			again.green != color.green || again.blue != color.blue)
			__builtin_trap();
	}
	return 0;
}
