#ifndef GFX_BAKED_FACE_H
#define GFX_BAKED_FACE_H

#include <InterfaceDefs.h>

#include <cstddef>

namespace gfx::font {

// One glyph as FreeType rendered it at build time; its coverage rows start at
// `offset` in the face's coverage bytes. Offsets rather than pointers keep
// the table out of the pages the dynamic linker writes at start-up.
struct BakedGlyph
{
	uint32 codePoint;
	int16 left;
	int16 top;
	uint16 width;
	uint16 height;
	int16 advance;
	bool found;
	uint32 offset;
};

// The glyphs of one size (26.6 pixels), sorted by code point.
struct BakedSize
{
	int32 size;
	font_height height;
	uint32 first;
	uint32 count;
};

// Glyphs of a face rendered at build time for the sizes the program draws at,
// so that its windows need no FreeType to show their first frame.
struct BakedFace
{
	const char* family;
	const BakedSize* sizes;
	size_t sizeCount;
	const BakedGlyph* glyphs;
	const uint8* coverage;

	const BakedSize* SizeOf(int32 size) const;
	// The glyph of the code point at the size, null when it was not baked.
	const BakedGlyph* GlyphOf(const BakedSize& size, uint32 codePoint) const;
};

// The built-in face's glyphs, generated at build time (tools/make_glyphs).
extern const BakedFace kBuiltinGlyphs;

} // namespace gfx::font

#endif
