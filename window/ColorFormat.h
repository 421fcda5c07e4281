#ifndef QUELVA_COLOR_FORMAT_H
#define QUELVA_COLOR_FORMAT_H

#include <GraphicsDefs.h>
#include <String.h>
#include <SupportDefs.h>

// The ways a color is written out as text, in the order they are listed.
enum color_format : int32 {
	FORMAT_HEX = 0,
	FORMAT_RGB,
	FORMAT_RGB_PERCENT,
	FORMAT_FLOAT,
	FORMAT_HSL,
	FORMAT_HSV,
	FORMAT_HWB,
	FORMAT_CMYK,
	FORMAT_LAB,
	FORMAT_OKLCH,
	FORMAT_NAME,
	FORMAT_COUNT
};

// The short name of each: "hex", "rgb", "rgb%", "float", "hsl", "hsv",
// "hwb", "cmyk", "lab", "oklch", "name". NULL past FORMAT_COUNT.
const char* ColorFormatName(color_format format);
// The format of that name, exactly as ColorFormatName writes it.
bool FindColorFormat(const char* name, color_format* format);
// The color (its alpha aside) as text: "#336699", "rgb(51, 102, 153)",
// "hsl(210, 50%, 40%)" ... Numbers are rounded half up to whole ones (lab
// and oklch keep their decimals); where that would read back as another
// color, they get as many more decimals as it takes. Hue is 0 for grays
// and never 360. The name is exact ("steelblue") or the nearest one after
// a "~". An empty text for a format past FORMAT_COUNT.
BString FormatColor(rgb_color color, color_format format);

#endif
