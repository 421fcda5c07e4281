// Which face the kit draws with when the built-in face, a face file or
// fontconfig fail, and faces whose files change under a running process.
#include "gfx/BuiltinFace.h"
#include "gfx/Font.h"
#include "gfx/FontFace.h"
#include "gfx/FreeTypeLibrary.h"
#include "gfx/Painter.h"
#include "support/ProgramName.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

using gfx::IntRect;
using gfx::PixelBuffer;
namespace font = gfx::font;
namespace fs = std::filesystem;

namespace {

const rgb_color kWhite = {255, 255, 255, 255};
const rgb_color kBlack = {0, 0, 0, 255};
const char* const kDesktopFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kSnowman = "\xe2\x98\x83"; // U+2603: DejaVu Sans has it, the built-in face not

void WriteFile(const fs::path& path, const void* data, size_t size)
{
	std::ofstream out(path, std::ios::binary | std::ios::trunc);
	out.write(static_cast<const char*>(data), std::streamsize(size));
}

void WriteBuiltin(const fs::path& path, size_t size)
{
	WriteFile(path, font::BuiltinFaceData(), size);
}

std::string Garbage(size_t size)
{
	std::string bytes(size, '\0');
	for (size_t i = 0; i < size; i++)
		bytes[i] = char((i * 2654435761u) >> 13);
	return bytes;
}

// The painted box of text drawn in black on white.
IntRect Painted(const std::string& text, font::OutlineFace* face = nullptr)
{
	PixelBuffer buffer(120, 24, kWhite);
	if (face == nullptr) {
		font::Draw(buffer, buffer.Bounds(), 2, 17, text.data(), int32(text.size()), 12, kBlack);
	} else {
		std::vector<const font::Glyph*> glyphs;
		face->Glyphs(text.data(), int32(text.size()), 12, glyphs);
		int32 x = 2;
		for (const font::Glyph* glyph : glyphs) {
			for (int32 y = 0; y < glyph->height; y++)
				for (int32 c = 0; c < glyph->width; c++)
					if (glyph->coverage[size_t(y * glyph->width + c)] != 0)
						buffer.Row(17 - glyph->top + y)[x + glyph->left + c] = 0;
			x += glyph->advance;
		}
	}
	IntRect box = {0, 0, -1, -1};
	for (int32 y = 0; y < buffer.Height(); y++)
		for (int32 x = 0; x < buffer.Width(); x++)
			if (buffer.At(x, y) != kWhite)
				box = box.Union({x, y, x, y});
	return box;
}

// The painted box, in device pixels, of text a painter draws at a scale.
IntRect PaintedAt(int32 scale, const char* text)
{
	PixelBuffer buffer(60 * scale, 24 * scale, kWhite);
	gfx::Painter painter(buffer, buffer.Bounds(), 0, 0, scale);
	painter.SetColor(kBlack);
	painter.DrawString(text, -1, BPoint(2, 17), 12);
	IntRect box = {0, 0, -1, -1};
	for (int32 y = 0; y < buffer.Height(); y++)
		for (int32 x = 0; x < buffer.Width(); x++)
			if (buffer.At(x, y) != kWhite)
				box = box.Union({x, y, x, y});
	return box;
}

enum Fontconfig { kOneFace, kNoFaces, kNoConfiguration };

class FaceFiles : public testing::Test
{
protected:
	void SetUp() override
	{
		std::string pattern = (fs::temp_directory_path() / "quelva-faces-XXXXXX").string();
		ASSERT_NE(mkdtemp(pattern.data()), nullptr);
		fDir = pattern;
	}

	// A fontconfig configuration that knows one desktop face only.
	std::string PrivateFontconfig()
	{
		fs::create_directories(fDir / "fonts");
		fs::copy_file(kDesktopFace, fDir / "fonts" / "desktop.ttf");
		std::ofstream(fDir / "fonts.conf")
			<< "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>"
			<< "<dir>" << (fDir / "fonts").string() << "</dir><cachedir>"
			<< (fDir / "cache").string() << "</cachedir></fontconfig>\n";
		return (fDir / "fonts.conf").string();
	}
	void TearDown() override
	{
		std::error_code ignored;
		fs::remove_all(fDir, ignored);
	}

	fs::path fDir;
};

// What each kind of face file gives, in a fresh process: the face is chosen
// once per process. fontconfig has a configuration that knows one desktop
// face, one that knows none, or none at all (then it looks in the usual
// places by itself).
TEST_F(FaceFiles, EachBrokenFaceFallsBackToFontconfigThenToTheBitmapFont)
{
	if (!fs::exists(kDesktopFace))
		GTEST_SKIP() << kDesktopFace << " is not installed";
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	const size_t size = font::BuiltinFaceSize();
	const std::string configs[] = {PrivateFontconfig(), (fDir / "empty.conf").string(),
								   (fDir / "missing.conf").string()};
	std::ofstream(configs[kNoFaces]) << "<?xml version=\"1.0\"?>\n<fontconfig><cachedir>"
									 << (fDir / "cache").string() << "</cachedir></fontconfig>\n";
	WriteBuiltin(fDir / "copy.ttf", size);
	WriteBuiltin(fDir / "empty.ttf", 0);
	WriteBuiltin(fDir / "header.ttf", 12);
	WriteBuiltin(fDir / "tables.ttf", 700);
	WriteBuiltin(fDir / "half.ttf", size / 2);
	WriteBuiltin(fDir / "last byte cut.ttf", size - 1);
	std::string garbage = Garbage(size);
	WriteFile(fDir / "garbage.ttf", garbage.data(), garbage.size());
	fs::create_directories(fDir / "directory.ttf");
	ASSERT_EQ(mkfifo((fDir / "fifo.ttf").c_str(), 0600), 0);

	const struct
	{
		const char* file; // null: the built-in face
		Fontconfig fontconfig;
		const char* family; // empty: the bitmap font; ".+": any outline face
	} kCases[] = {
		{nullptr, kOneFace, "Liberation Sans"},
		{nullptr, kNoFaces, "Liberation Sans"},
		{"copy.ttf", kNoFaces, "Liberation Sans"},
		{"missing.ttf", kOneFace, "DejaVu Sans"},
		{"empty.ttf", kOneFace, "DejaVu Sans"},
		{"header.ttf", kOneFace, "DejaVu Sans"},
		{"tables.ttf", kOneFace, "DejaVu Sans"},
		{"half.ttf", kOneFace, "DejaVu Sans"},
		{"last byte cut.ttf", kOneFace, "DejaVu Sans"},
		{"garbage.ttf", kOneFace, "DejaVu Sans"},
		{"directory.ttf", kOneFace, "DejaVu Sans"},
		{"fifo.ttf", kOneFace, "DejaVu Sans"},
		{"missing.ttf", kNoFaces, ""},
		{"half.ttf", kNoFaces, ""},
		{"fifo.ttf", kNoFaces, ""},
		{"missing.ttf", kNoConfiguration, ".+"},
	};
	for (const auto& c : kCases) {
		SCOPED_TRACE(std::string(c.file != nullptr ? c.file : "built-in") + ", fontconfig " +
					 std::to_string(c.fontconfig));
		const std::string face = c.file != nullptr ? (fDir / c.file).string() : "";
		const std::string& config = configs[c.fontconfig];
		EXPECT_EXIT(
			{
				if (c.file != nullptr)
					setenv(kit::ProgramVariable("FACE_FILE").c_str(), face.c_str(), 1);
				setenv("FONTCONFIG_FILE", config.c_str(), 1);
				fprintf(stderr, "family '%s'\n", font::FamilyName().c_str());
				// Whatever the face, text draws.
				bool drawn = !Painted("0.50").IsEmpty();
				exit(drawn && font::HasOutlineFont() == (c.family[0] != '\0') ? 0 : 1);
			},
			testing::ExitedWithCode(0), std::string("family '") + c.family + "'");
	}
}

// Without FreeType the built-in face still draws what was baked into the
// program; the first text that needs more, and all text after it, is drawn
// in the bitmap font. A face file, or fontconfig's, gives the bitmap font.
TEST_F(FaceFiles, WithoutFreeTypeTheTextFallsBackToTheBitmapFont)
{
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	const std::string fontconfig = fs::exists(kDesktopFace) ? PrivateFontconfig() : "";
	WriteBuiltin(fDir / "copy.ttf", font::BuiltinFaceSize());
	const struct
	{
		const char* file; // null: the built-in face
		float size;
		const char* outline; // whether the outline face is in use before and after
	} kCases[] = {
		{nullptr, 12, "outline 1 1"},
		{nullptr, 13, "outline 1 0"},
		{"copy.ttf", 12, "outline 0 0"},
	};
	for (const auto& c : kCases) {
		SCOPED_TRACE(std::string(c.file != nullptr ? c.file : "built-in") + " at " +
					 std::to_string(c.size));
		const std::string face = c.file != nullptr ? (fDir / c.file).string() : "";
		EXPECT_EXIT(
			{
				font::SetFreeTypeFileForTests("libfreetype-missing.so.6");
				if (c.file != nullptr)
					setenv(kit::ProgramVariable("FACE_FILE").c_str(), face.c_str(), 1);
				setenv("FONTCONFIG_FILE", fontconfig.c_str(), 1);
				const bool before = font::HasOutlineFont();
				PixelBuffer buffer(120, 30, kWhite);
				font::Draw(buffer, buffer.Bounds(), 2, 20, "0.50", 4, c.size, kBlack);
				const bool drawn = !Painted("0.50").IsEmpty() && font::Height(c.size).ascent > 0;
				fprintf(stderr, "drawn %d, outline %d %d\n", drawn, before, font::HasOutlineFont());
				exit(0);
			},
			testing::ExitedWithCode(0), std::string("drawn 1, ") + c.outline);
	}
}

// At a device scale the baked sizes do not cover, the first string is the
// one that finds FreeType missing: it is drawn in the bitmap font's blocks,
// the size of every string after it, not at one device pixel per pixel.
TEST_F(FaceFiles, WithoutFreeTypeTheFirstScaledStringIsScaledToo)
{
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	EXPECT_EXIT(
		{
			font::SetFreeTypeFileForTests("libfreetype-missing.so.6");
			setenv("FONTCONFIG_FILE", "/nonexistent", 1);
			const IntRect first = PaintedAt(3, "0.50");
			const IntRect later = PaintedAt(3, "0.50");
			const IntRect single = PaintedAt(1, "0.50");
			fprintf(stderr, "first %dx%d, later %dx%d, at 1x %dx%d\n", first.Width(),
					first.Height(), later.Width(), later.Height(), single.Width(), single.Height());
			exit(first == later && first.Height() == 3 * single.Height() &&
						 first.Width() == 3 * single.Width()
					 ? 0
					 : 1);
		},
		testing::ExitedWithCode(0), "first");
}

// A character the built-in face lacks comes from a desktop face that has it,
// looked up only once it is asked for.
TEST_F(FaceFiles, CharactersTheFaceLacksComeFromTheDesktop)
{
	if (!fs::exists(kDesktopFace))
		GTEST_SKIP() << kDesktopFace << " is not installed";
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	const std::string fontconfig = PrivateFontconfig();
	std::unique_ptr<font::OutlineFace> builtin =
		font::OutlineFace::OpenStatic(font::BuiltinFaceData(), font::BuiltinFaceSize());
	std::unique_ptr<font::OutlineFace> desktop = font::OutlineFace::Open(kDesktopFace, 0);
	ASSERT_NE(builtin, nullptr);
	ASSERT_NE(desktop, nullptr);
	ASSERT_FALSE(builtin->Has(0x2603));
	ASSERT_TRUE(desktop->Has(0x2603));
	const float expected =
		float(desktop->GlyphOf(0x2603, 12).advance + 2 * builtin->GlyphOf('0', 12).advance);
	const IntRect expectedBox = Painted(kSnowman, desktop.get());

	EXPECT_EXIT(
		{
			setenv("FONTCONFIG_FILE", fontconfig.c_str(), 1);
			const std::string text = std::string("0") + kSnowman + "0";
			float width = font::StringWidth(text.data(), int32(text.size()), 12);
			IntRect box = Painted(kSnowman);
			fprintf(stderr, "family '%s', width %g\n", font::FamilyName().c_str(), width);
			exit(width == expected && box == expectedBox ? 0 : 1);
		},
		testing::ExitedWithCode(0), "family 'Liberation Sans'");
}

// FreeType reads faces from memory only: truncating or overwriting a face's
// file while it is in use changes nothing, and draws what it drew before.
TEST_F(FaceFiles, AFaceFileChangedAfterOpeningDrawsTheSame)
{
	const fs::path path = fDir / "face.ttf";
	const size_t size = font::BuiltinFaceSize();
	WriteBuiltin(path, size);
	std::unique_ptr<font::OutlineFace> face = font::OutlineFace::Open(path.c_str(), 0);
	ASSERT_NE(face, nullptr);
	std::unique_ptr<font::OutlineFace> reference =
		font::OutlineFace::OpenStatic(font::BuiltinFaceData(), size);

	const std::string garbage = Garbage(size);
	const struct
	{
		const char* change;
		void (*apply)(const fs::path&, const std::string&);
		const char* text; // glyphs not rendered before
	} kChanges[] = {
		{"truncated",
		 [](const fs::path& p, const std::string&) { EXPECT_EQ(truncate(p.c_str(), 0), 0); },
		 "Quelva"},
		{"overwritten in place",
		 [](const fs::path& p, const std::string& bytes) {
			 std::fstream out(p, std::ios::binary | std::ios::in | std::ios::out);
			 out.write(bytes.data(), std::streamsize(bytes.size()));
		 },
		 "0.50 FF"},
		{"removed", [](const fs::path& p, const std::string&) { fs::remove(p); }, "255 %#"},
	};
	for (const auto& c : kChanges) {
		SCOPED_TRACE(c.change);
		c.apply(path, garbage);
		EXPECT_EQ(Painted(c.text, face.get()), Painted(c.text, reference.get()));
		EXPECT_FALSE(Painted(c.text, face.get()).IsEmpty());
	}
}

} // namespace
