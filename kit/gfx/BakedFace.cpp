// Looking glyphs up in a face baked at build time.
#include "gfx/BakedFace.h"

#include <algorithm>

namespace gfx::font {

const BakedSize* BakedFace::SizeOf(int32 size) const
{
	const BakedSize* end = sizes + sizeCount;
	// Only an exact size matches; there is no nearest-size fallback.
	const BakedSize* found =
		std::find_if(sizes, end, [size](const BakedSize& s) { return s.size == size; });
	return found != end ? found : nullptr;
}

const BakedGlyph* BakedFace::GlyphOf(const BakedSize& size, uint32 codePoint) const
{
	const BakedGlyph* first = glyphs + size.first;
	const BakedGlyph* end = first + size.count;
	const BakedGlyph* found = std::lower_bound(
		first, end, codePoint, [](const BakedGlyph& g, uint32 c) { return g.codePoint < c; });
	// The search stops at the first code point not below the wanted one: looking for 66 among 65
	// and 67 lands on 67, so equality must still be checked.
	return found != end && found->codePoint == codePoint ? found : nullptr;
}

} // namespace gfx::font
