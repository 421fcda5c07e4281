/*
 * Carries colors through messages as raw bytes in red, green, blue, alpha order.
 */
#include "ColorField.h"

bool FindColorField(const BMessage* message, const char* name, rgb_color* color)
{
	const void* data = NULL;
	ssize_t size = 0;
	// On failure `color` stays untouched, so a caller's preset value survives as the default.
	if (message->FindData(name, B_RGB_COLOR_TYPE, &data, &size) != B_OK || size < 4)
		return false;
	const uint8* bytes = static_cast<const uint8*>(data);
	*color = rgb_color{bytes[0], bytes[1], bytes[2], bytes[3]};
	return true;
}

void AddColorField(BMessage* message, const char* name, rgb_color color)
{
	const uint8 bytes[4] = {color.red, color.green, color.blue, color.alpha};
	message->AddData(name, B_RGB_COLOR_TYPE, bytes, 4, true, 1);
}
