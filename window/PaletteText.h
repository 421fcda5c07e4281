#ifndef QUELVA_PALETTE_TEXT_H
#define QUELVA_PALETTE_TEXT_H

#include <GraphicsDefs.h>
#include <SupportDefs.h>

#include <string>
#include <vector>

// Longer text is not read as a palette at all.
constexpr int32 kPaletteTextLimit = 1 << 20;

// The colors as a GIMP palette named "Quelva", one row of `count` columns.
std::string WritePaletteText(const rgb_color* colors, int32 count);

// Reads a palette: a GIMP palette, CSS custom properties ("--name: color;",
// in rule blocks or bare, with comments), or colors in any form
// ParseColorTextWithAlpha takes separated by new lines, commas or white
// space; an alpha given is kept, as a drop keeps it (GIMP rows are opaque).
// Keeps the first `limit` colors in `colors`. False, with `colors` untouched, when
// any entry is not a color, when there is none, and for text that is longer
// than kPaletteTextLimit, is not UTF-8 or holds a NUL before its trailing ones.
bool ParsePaletteText(const char* text, int32 length, int32 limit, std::vector<rgb_color>* colors);

#endif
