// Text in the kit's one face: the built-in outline face, or the desktop's
// sans face when that cannot be used, or the built-in bitmap font when there
// is neither.
// Implements: UTF-8 text, gray anti-aliasing blended over the buffer, whole-pixel
// advances (at a device scale, the scaled advances of the unit size, so text
// covers what it measures), clipping, desktop faces for code points the face
// does not have.
// Lacks: kerning, shaping.
#include "gfx/Font.h"

#include "gfx/BitmapFont.h"
#include "gfx/FontFace.h"
#include "gfx/FontLoader.h"
#include "gfx/MixTable.h"
#include "support/Utf8.h"

#include <algorithm>

#include <atomic>

namespace gfx::font {

namespace {

std::atomic<bool> sForceBitmap = false;

OutlineFace* ActiveFace()
{
	if (sForceBitmap)
		return nullptr;
	OutlineFace* face = loader::Face();
	return face != nullptr && face->Usable() ? face : nullptr;
}

// The face's glyphs for the text, with those it lacks taken from a desktop
// face that has them where there is one. False when the face turned out
// unusable getting them (it needed FreeType, and FreeType is missing): the
// bitmap font draws the text then, and all text after it.
bool Shape(OutlineFace* face, const char* text, int32 length, float size,
		   std::vector<const Glyph*>& glyphs)
{
	face->Glyphs(text, length, size, glyphs);
	if (!face->Usable())
		return false;
	if (std::all_of(glyphs.begin(), glyphs.end(), [](const Glyph* g) { return g->found; }))
		return true;
	int32 index = 0;
	for (const Glyph*& glyph : glyphs) {
		uint32 codePoint = kit::utf8::NextCodePoint(text, length, index);
		if (glyph->found)
			continue;
		if (OutlineFace* other = loader::FaceFor(codePoint))
			glyph = &other->GlyphOf(codePoint, size);
	}
	return true;
}

// `table` is the mix over the pixel most of the text lands on; pixels that
// differ (a neighbour's edge, a gradient) are mixed one by one.
void Blend(PixelBuffer& buffer, const IntRect& area, int32 left, int32 top, const Glyph& glyph,
		   const MixTable& table)
{
	const IntRect whole = {left, top, left + glyph.width - 1, top + glyph.height - 1};
	const IntRect box = whole.Intersect(area);
	// Most glyphs of a line redrawn in part fall beside the area.
	if (box.IsEmpty() || glyph.covered == nullptr)
		return;
	const bool cutSides = box.left != whole.left || box.right != whole.right;
	const uint32 under = table.Under();
	for (int32 y = box.top; y <= box.bottom; y++) {
		const CoveredPixel* covered = glyph.covered + glyph.rowStarts[y - top];
		const CoveredPixel* const end = glyph.covered + glyph.rowStarts[y - top + 1];
		// In a local: through the buffer, every store would make the
		// compiler read its size again.
		uint32* const row = buffer.Row(y);
		for (; covered != end; covered++) {
			const int32 x = left + covered->x;
			if (cutSides && (x < box.left || x > box.right))
				continue;
			uint32& pixel = row[x];
			pixel = pixel == under ? table.At(covered->coverage)
								   : MixTable::Mix(table.Over(), pixel, covered->coverage);
		}
	}
}

// The glyphs of the text being measured or drawn, in vectors each thread
// keeps: text is shaped at every measure and draw, and a vector made each
// time costs more than the shaping of a short line.
std::vector<const Glyph*>& Scratch(int32 which)
{
	thread_local std::vector<const Glyph*> vectors[2];
	vectors[which].clear();
	return vectors[which];
}

} // namespace

float StringWidth(const char* text, int32 length, float size)
{
	if (text == nullptr || length <= 0)
		return 0;
	OutlineFace* face = ActiveFace();
	std::vector<const Glyph*>& glyphs = Scratch(0);
	if (face == nullptr || !Shape(face, text, length, size, glyphs))
		return float(bitmap_font::StringWidth(text, length));
	int32 width = 0;
	for (const Glyph* glyph : glyphs)
		width += glyph->advance;
	return float(width);
}

font_height Height(float size)
{
	if (OutlineFace* face = ActiveFace()) {
		const font_height height = face->Height(size);
		if (face->Usable())
			return height;
	}
	return {float(bitmap_font::kAscent), float(bitmap_font::kDescent), 0};
}

void Draw(PixelBuffer& buffer, const IntRect& clip, int32 x, int32 baseline, const char* text,
		  int32 length, float size, rgb_color color)
{
	if (text == nullptr || length <= 0)
		return;
	int32 width = 0;
	if (!DrawOutlined(buffer, clip, x, baseline, text, length, size, 1, color, &width))
		bitmap_font::Draw(buffer, clip.Intersect(buffer.Bounds()), x, baseline, text, length,
						  color);
}

bool DrawOutlined(PixelBuffer& buffer, const IntRect& clip, int32 x, int32 baseline,
				  const char* text, int32 length, float size, int32 scale, rgb_color color,
				  int32* width)
{
	*width = -1;
	OutlineFace* face = ActiveFace();
	if (face == nullptr || text == nullptr || length <= 0)
		return false;
	const IntRect area = clip.Intersect(buffer.Bounds());
	if (area.IsEmpty())
		return true; // nothing to draw, whichever face would draw it
	std::vector<const Glyph*>& glyphs = Scratch(0);
	std::vector<const Glyph*>& atUnitSize = Scratch(1);
	if (!Shape(face, text, length, size * float(scale), glyphs) ||
		(scale != 1 && !Shape(face, text, length, size, atUnitSize)))
		return false;
	const std::vector<const Glyph*>& units = scale == 1 ? glyphs : atUnitSize;
	*width = 0;
	// What is under the area's corner is most likely what the text is on.
	const MixTable& table =
		MixTable::Of(PixelBuffer::Pack({color.red, color.green, color.blue, 255}),
					 buffer.Row(area.top)[area.left]);
	for (size_t i = 0; i < glyphs.size() && i < units.size(); i++) {
		Blend(buffer, area, x + glyphs[i]->left, baseline - glyphs[i]->top, *glyphs[i], table);
		x += units[i]->advance * scale;
		*width += units[i]->advance;
	}
	return true;
}

bool HasOutlineFont()
{
	return ActiveFace() != nullptr;
}

std::string FamilyName()
{
	OutlineFace* face = ActiveFace();
	return face != nullptr ? face->FamilyName() : std::string();
}

void ForceBitmapFont(bool force)
{
	sForceBitmap = force;
}

int64 RenderedGlyphs()
{
	OutlineFace* face = loader::Face();
	return face != nullptr ? face->RenderedGlyphs() : 0;
}

bool FaceOpened()
{
	OutlineFace* face = loader::Face();
	return face != nullptr && face->Opened();
}

} // namespace gfx::font
