#ifndef GFX_FONT_FACE_H
#define GFX_FONT_FACE_H

#include <InterfaceDefs.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace gfx::font {

// One rendered glyph: gray coverage rows, placed relative to the pen on the
// baseline (left to the right, top upwards), and the whole-pixel advance.
struct Glyph
{
	int32 left = 0;
	int32 top = 0;
	int32 width = 0;
	int32 height = 0;
	int32 advance = 0;
	std::vector<uint8> coverage;
};

// A scalable face read with FreeType, with its rendered glyphs and metrics
// cached per size for the life of the process. Safe to share between threads.
class OutlineFace
{
public:
	// Null when the file is missing, is no font, or cannot be scaled.
	static std::unique_ptr<OutlineFace> Open(const char* path, int32 index);
	~OutlineFace();

	OutlineFace(const OutlineFace&) = delete;
	OutlineFace& operator=(const OutlineFace&) = delete;

	font_height Height(float size);
	// Appends the glyph of every code point in the text to `glyphs`. The
	// glyphs stay valid as long as the face does.
	void Glyphs(const char* text, int32 length, float size, std::vector<const Glyph*>& glyphs);
	// How many glyphs FreeType has rendered so far; the cache serves the rest.
	int64 RenderedGlyphs();

private:
	struct SizeCache
	{
		font_height height;
		std::unordered_map<uint32, Glyph> glyphs;
	};

	OutlineFace(FT_Library library, FT_Face face);

	SizeCache& CacheFor(int32 size);
	const Glyph& GlyphFor(SizeCache& cache, int32 size, uint32 codePoint);
	bool Select(int32 size);
	Glyph Render(uint32 codePoint);

	FT_Library fLibrary;
	FT_Face fFace;
	int32 fSelectedSize;
	int64 fRendered;
	std::mutex fLock;
	std::unordered_map<int32, SizeCache> fSizes;
};

} // namespace gfx::font

#endif
