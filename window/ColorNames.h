#ifndef QUELVA_COLOR_NAMES_H
#define QUELVA_COLOR_NAMES_H

#include <GraphicsDefs.h>
#include <SupportDefs.h>

// The 148 named colors of CSS, looked up in any case. `name` need not end
// in a NUL. False, with `color` untouched, for any other word.
bool FindNamedColor(const char* name, int32 length, rgb_color* color);
// The name of exactly this color (alpha aside), or NULL. Of two names for
// one color the first in alphabetical order ("aqua", "gray").
const char* ExactColorName(rgb_color color);
// The name whose color lies nearest in OKLab.
const char* NearestColorName(rgb_color color);

#endif
