// Faces through FreeType: sizing, rendering and the glyph cache, and the
// glyphs baked at build time that spare the built-in face opening FreeType.
#include "gfx/FontFace.h"

#include "gfx/FreeTypeLibrary.h"
#include "support/Utf8.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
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

// The largest CJK collections are a few tens of MiB.
constexpr off_t kMaxFileSize = 64 << 20;

int32 RoundPixels(FT_Pos value)
{
	return int32((value + 32) >> 6);
}

// The whole file, read once; empty when it is not a regular file of a sane
// size. Not following a FIFO or a device into a blocking read.
std::vector<uint8> ReadFile(const char* path)
{
	int fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
	if (fd < 0)
		return {};
	std::vector<uint8> data;
	struct stat info;
	if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0 &&
		info.st_size <= kMaxFileSize) {
		data.resize(size_t(info.st_size));
		size_t done = 0;
		while (done < data.size()) {
			ssize_t got = read(fd, data.data() + done, data.size() - done);
			if (got < 0 && errno == EINTR)
				continue;
			if (got <= 0)
				break;
			done += size_t(got);
		}
		// A file cut short while we read it is read as far as it goes.
		data.resize(done);
	}
	close(fd);
	return data;
}

uint32 BigEndian(const uint8* data, size_t size, size_t at, size_t bytes)
{
	uint32 value = 0;
	for (size_t i = 0; i < bytes; i++)
		value = value << 8 | (at + i < size ? data[at + i] : 0);
	return value;
}

// FreeType opens a face cut short and leaves out the tables past its end, so
// the face draws blanks: each table the directory lists must be there.
bool TablesComplete(const FreeTypeLibrary& ft, FT_Face face, const uint8* data, size_t size,
					int32 index)
{
	if (!FT_IS_SFNT(face))
		return true;
	size_t directory = 0;
	if (BigEndian(data, size, 0, 4) == 0x74746366) // "ttcf": a collection
		directory = BigEndian(data, size, 12 + 4 * size_t(index), 4);
	const uint32 listed = BigEndian(data, size, directory + 4, 2);
	FT_ULong tag;
	FT_ULong length;
	uint32 kept = 0;
	while (ft.Sfnt_Table_Info(face, kept, &tag, &length) == 0)
		kept++;
	return kept >= listed;
}

// A face that cannot outline a digit is of no use for the kit's text.
bool DrawsDigits(const FreeTypeLibrary& ft, FT_Face face)
{
	FT_UInt index = ft.Get_Char_Index(face, '0');
	if (index == 0 || ft.Set_Char_Size(face, 0, 12 << 6, 72, 72) != 0)
		return false;
	return ft.Load_Glyph(face, index, FT_LOAD_NO_BITMAP) == 0 && face->glyph->advance.x > 0 &&
		   face->glyph->outline.n_points > 0;
}

Glyph Unbake(const BakedFace& face, const BakedGlyph& baked)
{
	return {baked.left,
			baked.top,
			baked.width,
			baked.height,
			baked.advance,
			baked.found,
			face.coverage + baked.offset};
}

// Lists the glyph's pixels with coverage, row by row, for drawing.
void ListCovered(Glyph& glyph, std::vector<std::unique_ptr<CoveredPixel[]>>& covered,
				 std::vector<std::unique_ptr<uint32[]>>& rowStarts)
{
	const size_t size = size_t(glyph.width) * size_t(glyph.height);
	const size_t count = size - size_t(std::count(glyph.coverage, glyph.coverage + size, uint8(0)));
	covered.emplace_back(new CoveredPixel[std::max<size_t>(count, 1)]);
	rowStarts.emplace_back(new uint32[size_t(glyph.height) + 1]);
	CoveredPixel* pixels = covered.back().get();
	uint32* starts = rowStarts.back().get();
	uint32 next = 0;
	for (int32 y = 0; y < glyph.height; y++) {
		starts[y] = next;
		const uint8* row = glyph.coverage + size_t(y) * size_t(glyph.width);
		for (int32 x = 0; x < glyph.width; x++) {
			if (row[x] != 0)
				pixels[next++] = {uint16(x), row[x]};
		}
	}
	starts[glyph.height] = next;
	glyph.covered = pixels;
	glyph.rowStarts = starts;
}

} // namespace

std::unique_ptr<OutlineFace> OutlineFace::Open(const char* path, int32 index)
{
	std::vector<uint8> data = ReadFile(path);
	if (data.empty())
		return nullptr;
	const uint8* bytes = data.data();
	size_t size = data.size();
	return FromMemory(bytes, size, index, std::move(data));
}

std::unique_ptr<OutlineFace> OutlineFace::OpenStatic(const uint8* data, size_t size)
{
	return FromMemory(data, size, 0, {});
}

std::unique_ptr<OutlineFace> OutlineFace::OpenBaked(const uint8* data, size_t size,
													const BakedFace& baked)
{
	return std::unique_ptr<OutlineFace>(new OutlineFace(data, size, 0, {}, &baked));
}

std::unique_ptr<OutlineFace> OutlineFace::FromMemory(const uint8* data, size_t size, int32 index,
													 std::vector<uint8> owned)
{
	std::unique_ptr<OutlineFace> outline(
		new OutlineFace(data, size, index, std::move(owned), nullptr));
	if (!outline->Loaded())
		return nullptr;
	return outline;
}

OutlineFace::OutlineFace(const uint8* data, size_t size, int32 index, std::vector<uint8> owned,
						 const BakedFace* baked)
	: fBytes(data), fSize(size), fIndex(index), fData(std::move(owned)), fBaked(baked),
	  fState(State::kClosed), fFreeType(nullptr), fLibrary(nullptr), fFace(nullptr),
	  fSelectedSize(0), fRendered(0)
{
}

OutlineFace::~OutlineFace()
{
	if (fFace != nullptr)
		fFreeType->Done_Face(fFace);
	if (fLibrary != nullptr)
		fFreeType->Done_FreeType(fLibrary);
}

bool OutlineFace::Load()
{
	fFreeType = LoadFreeType();
	if (fFreeType == nullptr)
		return false;
	const FreeTypeLibrary& ft = *fFreeType;
	if (ft.Init_FreeType(&fLibrary) != 0) {
		fLibrary = nullptr;
		return false;
	}
	if (ft.New_Memory_Face(fLibrary, fBytes, FT_Long(fSize), fIndex, &fFace) != 0) {
		fFace = nullptr;
		return false;
	}
	return FT_IS_SCALABLE(fFace) && ft.Select_Charmap(fFace, FT_ENCODING_UNICODE) == 0 &&
		   TablesComplete(ft, fFace, fBytes, fSize, fIndex) && DrawsDigits(ft, fFace);
}

// Opens the face the first time it is needed; false when it cannot be used.
bool OutlineFace::Loaded()
{
	if (fState == State::kClosed)
		fState = Load() ? State::kOpen : State::kUnusable;
	return fState == State::kOpen;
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
	glyphs.reserve(glyphs.size() + size_t(length));
	for (int32 index = 0; index < length;) {
		// ASCII seen before, most of all text, straight from the table.
		const uint8 byte = uint8(text[index]);
		if (byte < cache.ascii.size() && cache.ascii[byte] != nullptr) {
			glyphs.push_back(cache.ascii[byte]);
			index++;
			continue;
		}
		glyphs.push_back(&GlyphFor(cache, fixed, kit::utf8::NextCodePoint(text, length, index)));
	}
}

const Glyph& OutlineFace::GlyphOf(uint32 codePoint, float size)
{
	int32 fixed = FixedSize(size);
	std::lock_guard lock(fLock);
	return GlyphFor(CacheFor(fixed), fixed, codePoint);
}

bool OutlineFace::Has(uint32 codePoint)
{
	std::lock_guard lock(fLock);
	if (fBaked != nullptr && fBaked->sizeCount > 0) {
		if (const BakedGlyph* baked = fBaked->GlyphOf(fBaked->sizes[0], codePoint))
			return baked->found;
	}
	return Loaded() && fFreeType->Get_Char_Index(fFace, codePoint) != 0;
}

std::string OutlineFace::FamilyName() const
{
	if (fBaked != nullptr)
		return fBaked->family;
	return fFace->family_name != nullptr ? fFace->family_name : "";
}

bool OutlineFace::Usable() const
{
	return fState != State::kUnusable;
}

int64 OutlineFace::RenderedGlyphs()
{
	std::lock_guard lock(fLock);
	return fRendered;
}

bool OutlineFace::Opened() const
{
	return fState == State::kOpen;
}

OutlineFace::SizeCache& OutlineFace::CacheFor(int32 size)
{
	// Text mostly comes in one size after another; the map's elements never move.
	if (fLastCache != nullptr && size == fLastSize)
		return *fLastCache;
	auto found = fSizes.find(size);
	if (found != fSizes.end()) {
		fLastSize = size;
		fLastCache = &found->second;
		return found->second;
	}

	SizeCache& cache = fSizes[size];
	fLastSize = size;
	fLastCache = &cache;
	if (fBaked != nullptr && (cache.baked = fBaked->SizeOf(size)) != nullptr) {
		cache.height = cache.baked->height;
		return cache;
	}
	if (!Loaded() || !Select(size))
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
	const bool ascii = codePoint < cache.ascii.size();
	if (ascii && cache.ascii[codePoint] != nullptr)
		return *cache.ascii[codePoint];
	auto found = cache.glyphs.find(codePoint);
	if (found != cache.glyphs.end())
		return found->second;
	Glyph glyph;
	const BakedGlyph* baked =
		cache.baked != nullptr ? fBaked->GlyphOf(*cache.baked, codePoint) : nullptr;
	if (baked != nullptr)
		glyph = Unbake(*fBaked, *baked);
	else if (Loaded() && Select(size))
		glyph = Render(codePoint, cache);
	// Boxes are far below 65536 pixels wide: sizes stop at 512.
	if (glyph.coverage != nullptr && glyph.width > 0 && glyph.height > 0)
		ListCovered(glyph, cache.covered, cache.rowStarts);
	const Glyph& kept = cache.glyphs.emplace(codePoint, glyph).first->second;
	if (ascii)
		cache.ascii[codePoint] = &kept;
	return kept;
}

bool OutlineFace::Select(int32 size)
{
	if (size == fSelectedSize)
		return true;
	// Sizes are pixels: at 72 dpi a point is a pixel.
	if (fFreeType->Set_Char_Size(fFace, 0, size, 72, 72) != 0)
		return false;
	fSelectedSize = size;
	return true;
}

Glyph OutlineFace::Render(uint32 codePoint, SizeCache& cache)
{
	fRendered++;
	Glyph glyph;
	FT_UInt index = fFreeType->Get_Char_Index(fFace, codePoint);
	glyph.found = index != 0;
	if (fFreeType->Load_Glyph(fFace, index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_NORMAL) != 0)
		return glyph;
	FT_GlyphSlot slot = fFace->glyph;
	glyph.advance = RoundPixels(slot->advance.x);
	if (fFreeType->Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
		return glyph;
	const FT_Bitmap& bitmap = slot->bitmap;
	if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.num_grays != 256)
		return glyph;

	glyph.left = slot->bitmap_left;
	glyph.top = slot->bitmap_top;
	glyph.width = int32(bitmap.width);
	glyph.height = int32(bitmap.rows);
	if (glyph.width == 0 || glyph.height == 0)
		return glyph;
	uint8* pixels = new uint8[size_t(glyph.width) * size_t(glyph.height)];
	cache.pixels.emplace_back(pixels);
	glyph.coverage = pixels;
	for (int32 y = 0; y < glyph.height; y++) {
		// A negative pitch means the rows are stored bottom-up.
		const uint8* row = bitmap.pitch >= 0 ? bitmap.buffer + size_t(y) * size_t(bitmap.pitch)
											 : bitmap.buffer + size_t(glyph.height - 1 - y) *
																   size_t(-bitmap.pitch);
		std::copy(row, row + glyph.width, pixels + size_t(y) * size_t(glyph.width));
	}
	return glyph;
}

} // namespace gfx::font
