// The desktop face through FreeType: sizing, rendering and the glyph cache.
#include "gfx/FontFace.h"

#include "gfx/FontUtf8.h"

#include <algorithm>
#include <cmath>

namespace gfx::font {

namespace {

// Sizes travel as 26.6 fixed point, FreeType's unit. The range keeps a wild
// size from asking FreeType for glyphs larger than any window.
constexpr int32 kMinSize = 1 << 6;
constexpr int32 kMaxSize = 512 << 6;

int32 FixedSize(float size)
{
	if (!(size >= 1))
		return kMinSize;
	if (size >= 512)
		return kMaxSize;
	return int32(std::lround(size * 64));
}

int32 RoundPixels(FT_Pos value)
{
	return int32((value + 32) >> 6);
}

} // namespace

std::unique_ptr<OutlineFace> OutlineFace::Open(const char* path, int32 index)
{
	FT_Library library;
	if (FT_Init_FreeType(&library) != 0)
		return nullptr;
	FT_Face face;
	if (FT_New_Face(library, path, index, &face) != 0) {
		FT_Done_FreeType(library);
		return nullptr;
	}
	std::unique_ptr<OutlineFace> outline(new OutlineFace(library, face));
	if (!FT_IS_SCALABLE(face) || FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0)
		return nullptr;
	return outline;
}

OutlineFace::OutlineFace(FT_Library library, FT_Face face)
	: fLibrary(library), fFace(face), fSelectedSize(0), fRendered(0)
{
}

OutlineFace::~OutlineFace()
{
	FT_Done_Face(fFace);
	FT_Done_FreeType(fLibrary);
}

font_height OutlineFace::Height(float size)
{
	std::lock_guard lock(fLock);
	return CacheFor(FixedSize(size)).height;
}

void OutlineFace::Glyphs(const char* text, int32 length, float size,
						 std::vector<const Glyph*>& glyphs)
{
	int32 fixed = FixedSize(size);
	std::lock_guard lock(fLock);
	SizeCache& cache = CacheFor(fixed);
	for (int32 index = 0; index < length;)
		glyphs.push_back(&GlyphFor(cache, fixed, NextCodePoint(text, length, index)));
}

int64 OutlineFace::RenderedGlyphs()
{
	std::lock_guard lock(fLock);
	return fRendered;
}

OutlineFace::SizeCache& OutlineFace::CacheFor(int32 size)
{
	auto found = fSizes.find(size);
	if (found != fSizes.end())
		return found->second;

	SizeCache& cache = fSizes[size];
	cache.height = {0, 0, 0};
	if (!Select(size))
		return cache;
	const FT_Size_Metrics& metrics = fFace->size->metrics;
	int32 ascent = RoundPixels(metrics.ascender);
	int32 descent = RoundPixels(-metrics.descender);
	int32 leading = std::max(RoundPixels(metrics.height) - ascent - descent, 0);
	cache.height = {float(ascent), float(descent), float(leading)};
	return cache;
}

const Glyph& OutlineFace::GlyphFor(SizeCache& cache, int32 size, uint32 codePoint)
{
	auto found = cache.glyphs.find(codePoint);
	if (found != cache.glyphs.end())
		return found->second;
	Glyph glyph;
	if (Select(size))
		glyph = Render(codePoint);
	return cache.glyphs.emplace(codePoint, std::move(glyph)).first->second;
}

bool OutlineFace::Select(int32 size)
{
	if (size == fSelectedSize)
		return true;
	// Sizes are pixels: at 72 dpi a point is a pixel.
	if (FT_Set_Char_Size(fFace, 0, size, 72, 72) != 0)
		return false;
	fSelectedSize = size;
	return true;
}

Glyph OutlineFace::Render(uint32 codePoint)
{
	fRendered++;
	Glyph glyph;
	FT_UInt index = FT_Get_Char_Index(fFace, codePoint);
	if (FT_Load_Glyph(fFace, index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_NORMAL) != 0)
		return glyph;
	FT_GlyphSlot slot = fFace->glyph;
	glyph.advance = RoundPixels(slot->advance.x);
	if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
		return glyph;
	const FT_Bitmap& bitmap = slot->bitmap;
	if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.num_grays != 256)
		return glyph;

	glyph.left = slot->bitmap_left;
	glyph.top = slot->bitmap_top;
	glyph.width = int32(bitmap.width);
	glyph.height = int32(bitmap.rows);
	glyph.coverage.resize(size_t(glyph.width) * size_t(glyph.height));
	for (int32 y = 0; y < glyph.height; y++) {
		// A negative pitch means the rows are stored bottom-up.
		const uint8* row = bitmap.pitch >= 0 ? bitmap.buffer + size_t(y) * size_t(bitmap.pitch)
											 : bitmap.buffer + size_t(glyph.height - 1 - y) *
																   size_t(-bitmap.pitch);
		std::copy(row, row + glyph.width, glyph.coverage.begin() + size_t(y) * glyph.width);
	}
	return glyph;
}

} // namespace gfx::font
