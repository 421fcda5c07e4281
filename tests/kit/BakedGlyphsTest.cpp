// The built-in face's glyphs baked at build time: each is what FreeType
// renders now, and what the table lacks still comes from FreeType.
#include "gfx/BakedFace.h"
#include "gfx/BuiltinFace.h"
#include "gfx/FontFace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <thread>
#include <vector>

namespace font = gfx::font;

namespace {

std::unique_ptr<font::OutlineFace> Reference()
{
	return font::OutlineFace::OpenStatic(font::BuiltinFaceData(), font::BuiltinFaceSize());
}

std::unique_ptr<font::OutlineFace> Baked()
{
	return font::OutlineFace::OpenBaked(font::BuiltinFaceData(), font::BuiltinFaceSize(),
										font::kBuiltinGlyphs);
}

void ExpectSame(const font::Glyph& actual, const font::Glyph& expected)
{
	EXPECT_EQ(actual.left, expected.left);
	EXPECT_EQ(actual.top, expected.top);
	EXPECT_EQ(actual.width, expected.width);
	EXPECT_EQ(actual.height, expected.height);
	EXPECT_EQ(actual.advance, expected.advance);
	EXPECT_EQ(actual.found, expected.found);
	const size_t area = size_t(actual.width) * size_t(actual.height);
	if (area > 0 && actual.width == expected.width && actual.height == expected.height) {
		EXPECT_TRUE(std::equal(actual.coverage, actual.coverage + area, expected.coverage));
	}
}

void ExpectSame(const font_height& actual, const font_height& expected)
{
	EXPECT_EQ(actual.ascent, expected.ascent);
	EXPECT_EQ(actual.descent, expected.descent);
	EXPECT_EQ(actual.leading, expected.leading);
}

// Also what catches a FreeType at run time that renders otherwise than the
// one the table was baked with.
TEST(BakedGlyphs, EachIsWhatFreeTypeRendersAndNeedsNoFreeType)
{
	std::unique_ptr<font::OutlineFace> reference = Reference();
	std::unique_ptr<font::OutlineFace> baked = Baked();
	ASSERT_NE(reference, nullptr);
	const font::BakedFace& table = font::kBuiltinGlyphs;
	ASSERT_GT(table.sizeCount, 0u);
	EXPECT_EQ(baked->FamilyName(), reference->FamilyName());
	for (size_t s = 0; s < table.sizeCount; s++) {
		const font::BakedSize& size = table.sizes[s];
		const float pixels = float(size.size) / 64;
		SCOPED_TRACE(testing::Message() << "size " << pixels);
		ExpectSame(baked->Height(pixels), reference->Height(pixels));
		// Printable ASCII at least, in order.
		ASSERT_GE(size.count, 95u);
		for (uint32 c = 0x20; c < 0x7f; c++)
			EXPECT_EQ(table.glyphs[size.first + c - 0x20].codePoint, c);
		for (uint32 i = size.first; i < size.first + size.count; i++) {
			const uint32 c = table.glyphs[i].codePoint;
			SCOPED_TRACE(testing::Message() << "U+" << std::hex << c);
			ExpectSame(baked->GlyphOf(c, pixels), reference->GlyphOf(c, pixels));
			EXPECT_EQ(baked->Has(c), reference->Has(c));
		}
	}
	EXPECT_FALSE(baked->Opened());
	EXPECT_EQ(baked->RenderedGlyphs(), 0);
}

// Another size, a character beyond the table that the face has, one it
// lacks: FreeType opens once for them, from threads asking at once.
TEST(BakedGlyphs, WhatTheTableLacksComesFromFreeType)
{
	std::unique_ptr<font::OutlineFace> reference = Reference();
	std::unique_ptr<font::OutlineFace> baked = Baked();
	ASSERT_NE(reference, nullptr);
	const struct
	{
		uint32 codePoint;
		float size;
		bool found;
	} kCases[] = {
		{'A', 13, true},	 // a size not baked
		{'g', 12.5f, true},	 // nor fractions
		{0xe9, 12, true},	 // é: the face has it, the table not
		{0x2603, 12, false}, // a snowman: the face lacks it
	};
	std::vector<const font::Glyph*> got(std::size(kCases));
	std::vector<std::thread> threads;
	for (size_t i = 0; i < std::size(kCases); i++)
		threads.emplace_back(
			[&, i] { got[i] = &baked->GlyphOf(kCases[i].codePoint, kCases[i].size); });
	for (std::thread& thread : threads)
		thread.join();
	for (size_t i = 0; i < std::size(kCases); i++) {
		SCOPED_TRACE(testing::Message() << "U+" << std::hex << kCases[i].codePoint);
		ExpectSame(*got[i], reference->GlyphOf(kCases[i].codePoint, kCases[i].size));
		EXPECT_EQ(got[i]->found, kCases[i].found);
		EXPECT_EQ(baked->Has(kCases[i].codePoint), kCases[i].found);
	}
	ExpectSame(baked->Height(13), reference->Height(13));
	EXPECT_GT(baked->Height(13).ascent, 0);
	EXPECT_TRUE(baked->Opened());
	EXPECT_EQ(baked->RenderedGlyphs(), int64(std::size(kCases)));
}

} // namespace
