/*
 * Plain value types for drawing: colors, 8-byte patterns, pixel formats and the modes that say how
 * drawing is applied.
 */
#ifndef _GRAPHICS_DEFS_H
#define _GRAPHICS_DEFS_H

#include <SupportDefs.h>

struct rgb_color
{
	uint8 red;
	uint8 green;
	uint8 blue;
	uint8 alpha;

	bool operator==(const rgb_color& other) const
	{
		/* Alpha counts too: two colors that differ in alpha alone are unequal. */
		return red == other.red && green == other.green && blue == other.blue &&
			   alpha == other.alpha;
	}
	bool operator!=(const rgb_color& other) const { return !(*this == other); }
};

struct pattern
{
	uint8 data[8];
};

extern const pattern B_SOLID_HIGH;
extern const pattern B_SOLID_LOW;
extern const pattern B_MIXED_COLORS;

extern const rgb_color B_TRANSPARENT_COLOR;
extern const uint8 B_TRANSPARENT_MAGIC_CMAP8;

enum color_space {
	B_NO_COLOR_SPACE = 0x0000,
	B_RGB32 = 0x0008,
	/* The value of B_RGB32 with 0x2000 added. */
	B_RGBA32 = 0x2008,
	B_RGB24 = 0x0003,
	B_CMAP8 = 0x0004,
	B_GRAY8 = 0x0002
};

enum drawing_mode { B_OP_COPY, B_OP_OVER };

#endif
