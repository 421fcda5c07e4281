#ifndef GFX_BITMAP_FONT_H
#define GFX_BITMAP_FONT_H

#include "gfx/PixelBuffer.h"

#include <SupportDefs.h>

namespace gfx::bitmap_font {

// The built-in face for machines without desktop fonts: printable ASCII in a
// 6 x 12 cell, drawn 1:1 whatever the requested size. Cell rows 0..8 lie
// above the baseline, 9..11 below it.
constexpr int32 kAdvance = 6;
constexpr int32 kAscent = 9;
constexpr int32 kDescent = 3;

// A glyph is kRows rows of kColumns pixels, starting kFirstRow rows below the
// top of the cell; bit 4 of a row is its leftmost pixel.
constexpr int32 kFirstRow = 1;
constexpr int32 kRows = 10;
constexpr int32 kColumns = 5;

// The rows of the glyph for a code point; anything outside printable ASCII
// gets the missing-glyph box.
const uint8* Rows(uint32 codePoint);

// One advance per code point of the UTF-8 text.
int32 StringWidth(const char* text, int32 length);
// Sets the glyphs' pixels to `color`, clipped to `clip`; x and baseline are
// buffer coordinates.
void Draw(PixelBuffer& buffer, const IntRect& clip, int32 x, int32 baseline, const char* text,
		  int32 length, rgb_color color);

} // namespace gfx::bitmap_font

#endif
