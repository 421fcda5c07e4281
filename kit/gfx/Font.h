#ifndef GFX_FONT_H
#define GFX_FONT_H

#include "gfx/PixelBuffer.h"

#include <InterfaceDefs.h>

#include <string>

namespace gfx {

// The one face the kit draws with: the built-in outline face, or a sans face
// from the desktop's fonts (fontconfig + FreeType) when that cannot be used,
// or a small built-in bitmap font when neither can. Characters the outline
// face lacks come from the desktop's fonts. Sizes are in pixels. Loading is
// lazy and never blocks longer than the first glyphs need.
// Safe to call from any thread.
namespace font {

float StringWidth(const char* text, int32 length, float size);
font_height Height(float size);

// Blends the glyphs in `color` over the buffer, clipped to `clip`; x and
// baseline are buffer coordinates.
void Draw(PixelBuffer& buffer, const IntRect& clip, int32 x, int32 baseline, const char* text,
		  int32 length, float size, rgb_color color);
// As Draw, in the outline face only, at a device scale: glyphs rendered at
// `size` times `scale`, placed `scale` times their advances at `size` apart,
// so that the text covers exactly what StringWidth measures in units; `width`
// receives that width, or -1 when nothing was measured. False, with nothing
// drawn, when there is no outline face or it turned out unusable getting these
// glyphs (FreeType missing), so a caller at a device scale can scale the
// bitmap font instead.
bool DrawOutlined(PixelBuffer& buffer, const IntRect& clip, int32 x, int32 baseline,
				  const char* text, int32 length, float size, int32 scale, rgb_color color,
				  int32* width);

// True when an outline face is in use (false: the bitmap font is).
bool HasOutlineFont();
// The outline face's family, empty with the bitmap font.
std::string FamilyName();

// For tests: draw and measure with the bitmap font even when an outline face
// was found.
void ForceBitmapFont(bool force);
// How many glyphs the outline face has rendered; cached glyphs do not count.
int64 RenderedGlyphs();
// True once the outline face has needed FreeType: the built-in face's text
// at the sizes baked into the program does not.
bool FaceOpened();

} // namespace font
} // namespace gfx

#endif
