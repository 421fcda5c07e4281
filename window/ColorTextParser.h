#ifndef QUELVA_COLOR_TEXT_PARSER_H
#define QUELVA_COLOR_TEXT_PARSER_H

#include <GraphicsDefs.h>
#include <SupportDefs.h>

// The longest text read as a color; anything longer is none.
constexpr int32 kColorTextLimit = 4096;

// Reads a whole color written as text, in any of the forms of CSS and a few
// more that people copy between programs:
//   #rgb #rgba #rrggbb #rrggbbaa, rrggbb, 0xrrggbb
//   rgb() rgba() hsl() hsla() hwb() lab() oklch(), with commas or spaces,
//     an optional "/ alpha", numbers or percentages, hue units
//   hsv(h, s%, v%), cmyk(c%, m%, y%, k%), "0.200, 0.400, 0.600"
//   the CSS color names in any case, and "transparent"
// White space around the color and NULs after it are ignored; values out of
// range are clamped as CSS clamps them. False, with `color` untouched, for
// any other text, a NUL inside it, or more than kColorTextLimit bytes.
bool ParseColorTextWithAlpha(const char* text, int32 length, rgb_color* color);
// The same with the alpha set to 255, for callers that keep opaque colors.
bool ParseColorText(const char* text, int32 length, rgb_color* color);

#endif
