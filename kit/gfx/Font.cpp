// Text in the kit's one face (placeholder until the desktop fonts are wired in).
#include "gfx/Font.h"

namespace gfx::font {

void Preload() {}

float StringWidth(const char*, int32 length, float)
{
	return float(length * 6);
}

font_height Height(float)
{
	return {9, 3, 0};
}

void Draw(PixelBuffer&, const IntRect&, int32, int32, const char*, int32, float, rgb_color) {}

bool HasOutlineFont()
{
	return false;
}

} // namespace gfx::font
