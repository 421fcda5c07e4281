#ifndef GFX_FONT_FACE_H
#define GFX_FONT_FACE_H

#include "gfx/BakedFace.h"

#include <InterfaceDefs.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace gfx::font {

struct FreeTypeLibrary;

// One pixel of a glyph's row with some coverage.
struct CoveredPixel
{
	uint16 x;
	uint8 coverage;
};

// One rendered glyph: gray coverage rows, placed relative to the pen on the
// baseline (left to the right, top upwards), and the whole-pixel advance.
struct Glyph
{
	int32 left = 0;
	int32 top = 0;
	int32 width = 0;
	int32 height = 0;
	int32 advance = 0;
	// False when the face has no glyph for the code point.
	bool found = true;
	// width * height gray levels, row by row, owned by the face.
	const uint8* coverage = nullptr;
	// The pixels of `coverage` that are not 0, row by row: drawing visits
	// those only. Row y's are covered[rowStarts[y]] up to covered[rowStarts[y
	// + 1]]. Owned by the face; null when the glyph has no pixels.
	const CoveredPixel* covered = nullptr;
	const uint32* rowStarts = nullptr;
};

// A scalable face read with FreeType, with its rendered glyphs and metrics
// cached per size for the life of the process, or answered from glyphs baked
// at build time. Safe to share between threads.
// FreeType reads the face from memory only, so nothing done to a font file
// after it was opened can reach the process.
class OutlineFace
{
public:
	// Reads the whole file into a private copy first. Null when the file is
	// missing, unreadable, not a regular file, too large, is no font, cannot
	// be scaled or cannot draw a digit, and when FreeType is missing.
	static std::unique_ptr<OutlineFace> Open(const char* path, int32 index);
	// The bytes must outlive the face and never change.
	static std::unique_ptr<OutlineFace> OpenStatic(const uint8* data, size_t size);
	// Static bytes with glyphs baked from them: what the table holds is
	// answered from it, and FreeType opens the face (checked as above) only
	// for the first request the table cannot answer. When that check fails,
	// such requests get empty glyphs and no metrics.
	static std::unique_ptr<OutlineFace> OpenBaked(const uint8* data, size_t size,
												  const BakedFace& baked);
	~OutlineFace();

	OutlineFace(const OutlineFace&) = delete;
	OutlineFace& operator=(const OutlineFace&) = delete;

	font_height Height(float size);
	// Appends the glyph of every code point in the text to `glyphs`. The
	// glyphs stay valid as long as the face does.
	void Glyphs(const char* text, int32 length, float size, std::vector<const Glyph*>& glyphs);
	const Glyph& GlyphOf(uint32 codePoint, float size);
	bool Has(uint32 codePoint);
	std::string FamilyName() const;
	// False once FreeType could not open the face: a baked face opens it
	// late, and FreeType may be missing. What the face answered from then
	// on is empty.
	bool Usable() const;
	// How many glyphs FreeType has rendered so far; the cache and the baked
	// glyphs serve the rest.
	int64 RenderedGlyphs();
	// True once FreeType has opened the face.
	bool Opened() const;

private:
	struct SizeCache
	{
		font_height height = {0, 0, 0};
		const BakedSize* baked = nullptr;
		std::unordered_map<uint32, Glyph> glyphs;
		// The ASCII ones of `glyphs` (whose elements never move), found
		// without hashing.
		std::array<const Glyph*, 128> ascii = {};
		// The coverage of the glyphs FreeType rendered.
		std::vector<std::unique_ptr<uint8[]>> pixels;
		std::vector<std::unique_ptr<CoveredPixel[]>> covered;
		std::vector<std::unique_ptr<uint32[]>> rowStarts;
	};

	enum class State { kClosed, kOpen, kUnusable };

	OutlineFace(const uint8* data, size_t size, int32 index, std::vector<uint8> owned,
				const BakedFace* baked);
	static std::unique_ptr<OutlineFace> FromMemory(const uint8* data, size_t size, int32 index,
												   std::vector<uint8> owned);

	bool Load();
	bool Loaded();
	SizeCache& CacheFor(int32 size);
	const Glyph& GlyphFor(SizeCache& cache, int32 size, uint32 codePoint);
	bool Select(int32 size);
	Glyph Render(uint32 codePoint, SizeCache& cache);

	const uint8* fBytes;
	size_t fSize;
	int32 fIndex;
	// The private copy of a face read from a file; empty for static bytes.
	std::vector<uint8> fData;
	const BakedFace* fBaked;
	// Written with the lock held; read without it by Usable() and Opened().
	std::atomic<State> fState;
	const FreeTypeLibrary* fFreeType;
	FT_Library fLibrary;
	FT_Face fFace;
	int32 fSelectedSize;
	int64 fRendered;
	std::mutex fLock;
	std::unordered_map<int32, SizeCache> fSizes;
	// The size asked for last, and its cache.
	int32 fLastSize = 0;
	SizeCache* fLastCache = nullptr;
};

} // namespace gfx::font

#endif
