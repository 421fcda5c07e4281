/*
 * Measures and draws text into small in-memory pixel buffers, then reads the pixels back to check
 * widths, heights, clipping and blending. The shared tests run once with the outline face and once
 * with the bitmap font, while two further fixtures cover what belongs to one face: exact glyph
 * rows for the bitmap font, and caching, partial coverage and threads for the outline face.
 * Forcing the bitmap font changes state that outlives a test, so the fixtures that force it
 * release it again in TearDown. Colour mixing, the refusal of a file that is no font and UTF-8
 * decoding are tested directly, without a fixture.
 */
#include "gfx/Font.h"
#include "gfx/BitmapFont.h"
#include "gfx/FontFace.h"
#include "gfx/MixTable.h"
#include "support/Utf8.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <thread>
#include <vector>

using gfx::IntRect;
using gfx::PixelBuffer;
namespace font = gfx::font;

namespace {

const rgb_color kWhite = {255, 255, 255, 255};
const rgb_color kRed = {200, 0, 0, 255};
const float kSize = 12;

// Hands over the byte count, not the number of characters, so malformed sequences reach the
// measuring code as they are.
float Width(const std::string& text, float size = kSize)
{
	return font::StringWidth(text.data(), int32(text.size()), size);
}

void Draw(PixelBuffer& buffer, const IntRect& clip, int32 x, int32 baseline,
		  const std::string& text, rgb_color color = kRed, float size = kSize)
{
	font::Draw(buffer, clip, x, baseline, text.data(), int32(text.size()), size, color);
}

// NaN counts as not whole, because it compares unequal to itself.
bool IsWhole(float v)
{
	return std::floor(v) == v;
}

// The pixels that differ from the background, as a bounding box (empty when none).
IntRect Painted(const PixelBuffer& buffer, rgb_color background)
{
	// A right and bottom of -1 make the box empty, and it stays so when no pixel differs.
	IntRect box = {0, 0, -1, -1};
	for (int32 y = 0; y < buffer.Height(); y++)
		for (int32 x = 0; x < buffer.Width(); x++)
			if (buffer.At(x, y) != background)
				box = box.Union({x, y, x, y});
	return box;
}

enum class Face { kOutline, kBitmap };

// Every behaviour both faces share runs against each of them.
class FontTest : public testing::TestWithParam<Face>
{
protected:
	void SetUp() override
	{
		// Has to come before the question below: HasOutlineFont answers false while the bitmap
		// font is forced.
		font::ForceBitmapFont(GetParam() == Face::kBitmap);
		if (GetParam() == Face::kOutline && !font::HasOutlineFont())
			GTEST_SKIP() << "no desktop font on this machine";
	}
	// GoogleTest calls this even after SetUp skipped the test, so the forced font does not leak
	// into the next one.
	void TearDown() override { font::ForceBitmapFont(false); }
};

// The result becomes the last part of the test's name, where GoogleTest accepts only letters,
// digits and underscores.
std::string FaceName(const testing::TestParamInfo<Face>& face)
{
	return face.param == Face::kOutline ? "Outline" : "Bitmap";
}

INSTANTIATE_TEST_SUITE_P(Faces, FontTest, testing::Values(Face::kOutline, Face::kBitmap), FaceName);

TEST_P(FontTest, WidthsAreWholePositiveAndAdditive)
{
	const struct
	{
		const char* left;
		const char* right;
	} kCases[] = {
		{"Quelva", " 1.0"}, {"#", "33cb66"}, {"0.", "50"}, {"\xc3\xa9t\xc3\xa9", "\xe2\x82\xac"},
		{"W", "ij"},
	};
	for (const auto& c : kCases) {
		SCOPED_TRACE(std::string(c.left) + "|" + c.right);
		float left = Width(c.left);
		float right = Width(c.right);
		EXPECT_GT(left, 0);
		EXPECT_GT(right, 0);
		EXPECT_TRUE(IsWhole(left));
		// Holds only while advances are whole and nothing is kerned across the split. In the
		// bitmap font, at 6 pixels a character, "Quelva" is 36 and " 1.0" is 24, so together they
		// must give 60.
		EXPECT_EQ(Width(std::string(c.left) + c.right), left + right);
	}
	EXPECT_EQ(font::StringWidth("abc", 0, kSize), 0);
	// A null text measures 0 even with a positive length, so the length alone must not lead to a
	// read.
	EXPECT_EQ(font::StringWidth(nullptr, 3, kSize), 0);
}

TEST_P(FontTest, HeightIsWholePixels)
{
	font_height h = font::Height(kSize);
	EXPECT_GT(h.ascent, 0);
	EXPECT_GT(h.descent, 0);
	EXPECT_GE(h.leading, 0);
	EXPECT_TRUE(IsWhole(h.ascent) && IsWhole(h.descent) && IsWhole(h.leading));
}

// Views present only the rectangle the metrics give (one pixel wider all
// round), so the glyphs must stay inside it.
TEST_P(FontTest, GlyphsStayWithinTheMeasuredBox)
{
	const char* kTexts[] = {"Hello", "Wgjy|", "0.75 #ffaa00", "(Quit)", "\xc3\x89t\xc3\xa9"};
	for (const char* text : kTexts) {
		SCOPED_TRACE(text);
		PixelBuffer buffer(120, 40, kWhite);
		Draw(buffer, buffer.Bounds(), 10, 25, text);
		font_height h = font::Height(kSize);
		IntRect box = Painted(buffer, kWhite);
		ASSERT_FALSE(box.IsEmpty());
		// Box edges are inclusive. Text 30 wide from x 10 fills columns 10 to 39, and the limits
		// of 9 and 40 leave one spare pixel on either side. With an ascent of 9 and a descent of 3
		// the rows are 16 to 27, and the limits are 15 and 28.
		EXPECT_GE(box.left, 10 - 1);
		EXPECT_LE(box.right, 10 + int32(Width(text)));
		EXPECT_GE(box.top, 25 - int32(h.ascent) - 1);
		EXPECT_LE(box.bottom, 25 + int32(h.descent));
	}
}

TEST_P(FontTest, TextSitsOnTheBaseline)
{
	const struct
	{
		const char* text;
		bool descends;
	} kCases[] = {{"HEX", false}, {"Hex Mode", false}, {"gjy", true}, {"Hp", true}};
	for (const auto& c : kCases) {
		SCOPED_TRACE(c.text);
		PixelBuffer buffer(80, 40, kWhite);
		Draw(buffer, buffer.Bounds(), 4, 25, c.text);
		IntRect box = Painted(buffer, kWhite);
		ASSERT_FALSE(box.IsEmpty());
		if (c.descends) {
			// Row 25 is the first row below letters that stand on the baseline, so a descender has
			// to reach row 26 or lower.
			EXPECT_GT(box.bottom, 25);
		} else {
			// Anti-aliasing may leave a faint row on the baseline itself.
			EXPECT_GE(box.bottom, 25 - 2);
			EXPECT_LE(box.bottom, 25);
		}
	}
}

TEST_P(FontTest, DrawingStaysInsideTheClip)
{
	const struct
	{
		IntRect clip;
		int32 x;
		int32 baseline;
	} kCases[] = {
		{{10, 8, 30, 14}, 5, 15},		// cuts through the glyphs on all four sides
		{{0, 0, 59, 29}, -7, 4},		// text hanging off the buffer's left and top edges
		{{-50, -50, 500, 500}, 50, 32}, // a clip larger than the buffer
		{{20, 10, 19, 20}, 10, 20},		// an empty clip
	};
	for (const auto& c : kCases) {
		SCOPED_TRACE(testing::Message() << c.clip.left << "," << c.clip.top << " x " << c.x);
		PixelBuffer buffer(60, 30, kWhite);
		Draw(buffer, c.clip, c.x, c.baseline, "Wgjy|Hb");
		// For the empty clip nothing is inside, so the whole buffer must stay white. For the
		// oversized clip everything is inside and the loop asserts nothing: that case only
		// exercises drawing past the right and bottom edges.
		IntRect inside = c.clip.Intersect(buffer.Bounds());
		for (int32 y = 0; y < buffer.Height(); y++)
			for (int32 x = 0; x < buffer.Width(); x++)
				if (!inside.Contains(x, y)) {
					ASSERT_EQ(buffer.At(x, y), kWhite) << x << "," << y;
				}
	}

	PixelBuffer buffer(60, 30, kWhite);
	// The loop above would also pass if no text were drawn at all. This repeats the first clip to
	// show that something does get through it.
	Draw(buffer, {10, 8, 30, 14}, 5, 15, "Wgjy|Hb");
	EXPECT_FALSE(Painted(buffer, kWhite).IsEmpty());
}

// Text blends over whatever is under each pixel: over two backgrounds, each
// half comes out as it does over that background alone.
TEST_P(FontTest, BlendsOverEachBackgroundAsOverItAlone)
{
	const rgb_color kBlue = {20, 40, 160, 255};
	const IntRect all = {0, 0, 59, 29};
	PixelBuffer white(60, 30, kWhite);
	PixelBuffer blue(60, 30, kBlue);
	PixelBuffer both(60, 30, kWhite);
	for (int32 y = 0; y < 30; y++)
		for (int32 x = 30; x < 60; x++)
			both.Set(x, y, kBlue);
	// The text has to cross column 30 for the test to mean anything. In the bitmap font its 14
	// characters span 84 pixels from x 2, so they cover both halves and run off the right edge.
	for (PixelBuffer* buffer : {&white, &blue, &both})
		Draw(*buffer, all, 2, 20, "Wgjy|HbWgjy|Hb");
	for (int32 y = 0; y < 30; y++)
		for (int32 x = 0; x < 60; x++)
			ASSERT_EQ(both.At(x, y), (x < 30 ? white : blue).At(x, y)) << x << "," << y;
}

// Each mix rounds every channel of color * coverage + under * (255 - coverage)
// to the nearest level, from the thread's tables or worked out afresh.
TEST(MixTable, MixesEveryChannelRoundedWhicheverTablesAreKept)
{
	const uint32 kPixels[] = {0xff000000, 0xffffffff, 0xffd8d8d8, 0xff102030, 0xff7f80fe};
	for (uint32 over : kPixels) {
		for (uint32 under : kPixels) {
			const gfx::MixTable& table = gfx::MixTable::Of(over, under);
			for (uint32 coverage = 0; coverage < 256; coverage++) {
				// The top byte is set beforehand and left out of the loop, so a mix has to come
				// out opaque.
				uint32 expected = 0xff000000;
				for (int32 shift : {0, 8, 16}) {
					const uint32 o = (over >> shift) & 0xff;
					const uint32 u = (under >> shift) & 0xff;
					// For example, 0x20 over 0xff at coverage 100 is (32 * 100 + 255 * 155) / 255
					// = 167.55, which must give 168; cutting off the fraction would give 167.
					expected |= uint32(std::lround((o * coverage + u * (255 - coverage)) / 255.0))
								<< shift;
				}
				ASSERT_EQ(table.At(uint8(coverage)), expected) << std::hex << over << " " << under;
				ASSERT_EQ(gfx::MixTable::Mix(over, under, coverage), expected);
			}
		}
	}
}

TEST_P(FontTest, EmptyTextChangesNothing)
{
	PixelBuffer buffer(30, 20, kWhite);
	font::Draw(buffer, buffer.Bounds(), 2, 14, "", 0, kSize, kRed);
	font::Draw(buffer, buffer.Bounds(), 2, 14, "abc", 0, kSize, kRed);
	// A negative length counts as no text; it does not mean "up to the terminator".
	font::Draw(buffer, buffer.Bounds(), 2, 14, "abc", -1, kSize, kRed);
	font::Draw(buffer, buffer.Bounds(), 2, 14, nullptr, 3, kSize, kRed);
	EXPECT_TRUE(Painted(buffer, kWhite).IsEmpty());
}

TEST_P(FontTest, SequenceCutShortAtTheEndCountsAsOneReplacement)
{
	// Exactly the bytes, no terminator: reading past them is a fault.
	std::vector<char> text = {'a', '\xe2', '\x82'};
	float width = font::StringWidth(text.data(), int32(text.size()), kSize);
	// The two stray bytes make one U+FFFD together. In the bitmap font that is 12 pixels, where
	// one replacement per byte would give 18.
	EXPECT_EQ(width, Width("a") + Width("\xef\xbf\xbd"));
	PixelBuffer buffer(40, 20, kWhite);
	font::Draw(buffer, buffer.Bounds(), 2, 14, text.data(), int32(text.size()), kSize, kRed);
	EXPECT_FALSE(Painted(buffer, kWhite).IsEmpty());
}

TEST_P(FontTest, SizesOutsideAnySensibleRangeStillMeasure)
{
	const float kSizes[] = {0, -4, std::numeric_limits<float>::quiet_NaN(), 1e9f};
	for (float size : kSizes) {
		SCOPED_TRACE(size);
		font_height h = font::Height(size);
		EXPECT_TRUE(std::isfinite(h.ascent) && std::isfinite(h.descent));
		// This also fails for a NaN width, since NaN compares false with everything.
		EXPECT_GE(Width("ab", size), 0);
		PixelBuffer buffer(20, 20, kWhite);
		// No pixel is checked afterwards: the call only has to return at such sizes.
		Draw(buffer, buffer.Bounds(), 0, 10, "ab", kRed, size);
	}
}

class BitmapFontTest : public testing::Test
{
protected:
	void SetUp() override { font::ForceBitmapFont(true); }
	void TearDown() override { font::ForceBitmapFont(false); }
};

TEST_F(BitmapFontTest, PaintsTheGlyphRowsInTheColor)
{
	namespace bitmap = gfx::bitmap_font;
	PixelBuffer buffer(20, 20, kWhite);
	const int32 x = 3;
	const int32 baseline = 14;
	Draw(buffer, buffer.Bounds(), x, baseline, "Ag");

	EXPECT_FALSE(font::HasOutlineFont());
	EXPECT_EQ(Width("Ag"), 2 * bitmap::kAdvance);
	const char kText[] = "Ag";
	for (int32 i = 0; i < 2; i++) {
		const uint8* rows = bitmap::Rows(uint32(kText[i]));
		int32 left = x + i * bitmap::kAdvance;
		for (int32 r = 0; r < bitmap::kRows; r++) {
			// The baseline less the ascent is the top of the character cell, and kFirstRow leads
			// from there to the first stored row.
			int32 y = baseline - bitmap::kAscent + bitmap::kFirstRow + r;
			for (int32 c = 0; c < bitmap::kColumns; c++) {
				// Bit 0x10 is the leftmost column and each step right tests the next lower bit, so
				// a row of 0x11 paints columns 0 and 4.
				bool set = (rows[r] & (0x10 >> c)) != 0;
				EXPECT_EQ(buffer.At(left + c, y), set ? kRed : kWhite)
					<< kText[i] << " row " << r << " column " << c;
			}
		}
	}
	// 'A' sits on the baseline: its last row is the one above it.
	EXPECT_EQ(buffer.At(x, baseline - 1), kRed);
	EXPECT_EQ(buffer.At(x, baseline), kWhite);
}

TEST_F(BitmapFontTest, MeasuresCodePointsNotBytes)
{
	// Two bytes, then four, form one character of 6 pixels each time; the malformed byte after "a"
	// counts as one more, giving 12.
	EXPECT_EQ(Width("\xc3\xa9"), 6);
	EXPECT_EQ(Width("\xf0\x9f\x98\x80"), 6);
	EXPECT_EQ(Width("a\xff"), 12);
	// The bitmap font has one size, so asking for 30 still gives its fixed metrics.
	font_height h = font::Height(30);
	EXPECT_EQ(h.ascent, 9);
	EXPECT_EQ(h.descent, 3);
}

class OutlineFontTest : public testing::Test
{
protected:
	// Forces nothing itself, and so relies on the other fixtures having released the bitmap font.
	void SetUp() override
	{
		if (!font::HasOutlineFont())
			GTEST_SKIP() << "no desktop font on this machine";
	}
};

TEST_F(OutlineFontTest, LargerSizesMeasureLarger)
{
	EXPECT_GT(font::Height(24).ascent, font::Height(12).ascent);
	EXPECT_GT(Width("Quelva", 24), Width("Quelva", 12));
}

TEST_F(OutlineFontTest, BlendsBetweenTheBackgroundAndTheColor)
{
	const rgb_color background = {200, 40, 100, 255};
	const rgb_color color = {20, 240, 100, 255};
	PixelBuffer buffer(60, 20, background);
	Draw(buffer, buffer.Bounds(), 2, 14, "Wave", color);
	int32 changed = 0;
	for (int32 y = 0; y < buffer.Height(); y++)
		for (int32 x = 0; x < buffer.Width(); x++) {
			rgb_color p = buffer.At(x, y);
			if (p == background)
				continue;
			changed++;
			ASSERT_LE(p.red, background.red);
			ASSERT_GE(p.red, color.red);
			ASSERT_GE(p.green, background.green);
			ASSERT_LE(p.green, color.green);
			// Blue is 100 in both colours, so no coverage may move it.
			ASSERT_EQ(p.blue, 100);
			// One coverage moves both channels by the same share.
			float shareRed = float(background.red - p.red) / 180;
			float shareGreen = float(p.green - background.green) / 200;
			// Red spans 180 levels and green 200. At coverage 128 red becomes 110 and green 140, a
			// share of 0.5 each. Rounding shifts a share by at most half a level, under 0.003 per
			// channel, which the tolerance of 0.01 covers.
			ASSERT_NEAR(shareRed, shareGreen, 0.01f) << x << "," << y;
		}
	EXPECT_GT(changed, 0);
}

TEST_F(OutlineFontTest, SameTextTwiceRendersNoNewGlyphs)
{
	PixelBuffer first(80, 20, kWhite);
	Draw(first, first.Bounds(), 2, 14, "Cache me", kRed, 13);
	int64 rendered = font::RenderedGlyphs();

	PixelBuffer second(80, 20, kWhite);
	Draw(second, second.Bounds(), 2, 14, "Cache me", kRed, 13);
	// "Cache" and " me" use the same characters as the whole string, so measuring them must not
	// raise the count checked next.
	EXPECT_EQ(Width("Cache me", 13), Width("Cache", 13) + Width(" me", 13));
	EXPECT_EQ(font::RenderedGlyphs(), rendered);
	EXPECT_TRUE(std::memcmp(first.Data(), second.Data(), size_t(first.BytesPerRow()) * 20) == 0);

	// Each size has glyphs of its own.
	Width("Cache me", 14);
	// Measuring alone is enough to render glyphs. The count rises only if no earlier test in the
	// process has used all these characters at size 14.
	EXPECT_GT(font::RenderedGlyphs(), rendered);
}

TEST_F(OutlineFontTest, ThreadsDrawingAtOnceGetTheSamePixels)
{
	constexpr int32 kThreads = 4;
	auto draw = [](PixelBuffer& buffer, int32 i) {
		// Fresh sizes, so the threads fill the cache at the same time.
		float size = 15.5f + float(i);
		buffer.Resize(200, 30, kWhite);
		// Twenty overlapping passes blend on top of one another, so a glyph that differs in any
		// pass can show in the final pixels.
		for (int32 n = 0; n < 20; n++)
			Draw(buffer, buffer.Bounds(), n, 22, "The quick brown fox", kRed, size);
	};
	// Sized in full before the threads start, because they hold references to its elements. Each
	// thread has a buffer to itself; only the font code is shared.
	std::vector<PixelBuffer> together(kThreads);
	std::vector<std::thread> threads;
	for (int32 i = 0; i < kThreads; i++)
		threads.emplace_back(draw, std::ref(together[i]), i);
	// All threads must have finished before their buffers are read, and destroying a thread that
	// was not joined would end the process.
	for (std::thread& thread : threads)
		thread.join();

	for (int32 i = 0; i < kThreads; i++) {
		PixelBuffer alone;
		draw(alone, i);
		size_t bytes = size_t(alone.BytesPerRow()) * size_t(alone.Height());
		EXPECT_TRUE(std::memcmp(alone.Data(), together[i].Data(), bytes) == 0) << i;
	}
}

TEST(OutlineFace, RefusesFilesThatAreNoFont)
{
	EXPECT_EQ(font::OutlineFace::Open("/nonexistent/font.ttf", 0), nullptr);
	// TempDir already ends in a path separator, so the name is appended directly.
	std::string path = testing::TempDir() + "not-a-font.ttf";
	FILE* file = std::fopen(path.c_str(), "w");
	ASSERT_NE(file, nullptr);
	std::fputs("just some words, no glyphs\n", file);
	// Closing writes out the buffered text; until then Open might find an empty file.
	std::fclose(file);
	EXPECT_EQ(font::OutlineFace::Open(path.c_str(), 0), nullptr);
	std::remove(path.c_str());
}

TEST(Utf8, DecodesCodePointsAndReplacesMalformedBytes)
{
	const uint32 R = kit::utf8::kReplacementCharacter;
	const struct
	{
		const char* bytes;
		std::vector<uint32> codePoints;
	} kCases[] = {
		{"A~", {0x41, 0x7e}},
		{"\xc3\xa9", {0xe9}},
		{"\xe2\x82\xac", {0x20ac}},
		{"\xf0\x9f\x98\x80", {0x1f600}},
		{"\xf4\x8f\xbf\xbf", {0x10ffff}},
		{"\x80z", {R, 'z'}},				// stray continuation byte
		{"\xc0\xaf", {R, R}},				// overlong: neither byte can start anything
		{"\xe0\x80\x80", {R, R, R}},		// overlong three-byte form
		{"\xed\xa0\x80", {R, R, R}},		// a surrogate
		{"\xf4\x90\x80\x80", {R, R, R, R}}, // beyond U+10FFFF
		{"\xe2\x82z", {R, 'z'}},			// cut short: one replacement, then go on
		{"\xf0\x9f\x98", {R}},				// cut short by the end of the text
		{"\xfe\xff", {R, R}},
	};
	for (const auto& c : kCases) {
		SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
		// The length comes from strlen, so no case can hold a zero byte.
		int32 length = int32(std::strlen(c.bytes));
		std::vector<uint32> decoded;
		// The loop has no step of its own: NextCodePoint moves index forward, and has to do so for
		// malformed bytes too or the loop would not end. For "\xe2\x82z" it goes from 0 to 2 with
		// one replacement, then to 3 with 'z'.
		for (int32 index = 0; index < length;)
			decoded.push_back(kit::utf8::NextCodePoint(c.bytes, length, index));
		EXPECT_EQ(decoded, c.codePoints);
	}
}

} // namespace
