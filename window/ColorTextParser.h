#ifndef QUELVA_COLOR_TEXT_PARSER_H
#define QUELVA_COLOR_TEXT_PARSER_H

#include <GraphicsDefs.h>
#include <SupportDefs.h>

// Reads a whole color written as text: "#rrggbb", "rrggbb", "#rgb" or
// "rgb(r, g, b)" with 0..255 or percentages, white space around allowed and
// letters in either case. Channels beyond 0..255 are clamped; alpha is 255.
// False, with `color` untouched, for any other text.
bool ParseColorText(const char* text, int32 length, rgb_color* color);

#endif
