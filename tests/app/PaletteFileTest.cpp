/*
 * Runs ReadPaletteFile on real files in a temporary directory made for each test and removed after
 * it. One test expects small files back byte for byte, or refused for their names; the other
 * expects oversized, special and missing files to be refused. Both fill the output string
 * beforehand, so a refusal that still wrote to it shows.
 */
#include "PaletteFile.h"
#include "PaletteText.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

class PaletteFile : public ::testing::Test
{
protected:
	void SetUp() override
	{
		std::string pattern = (fs::temp_directory_path() / "quelva-palette-XXXXXX").string();
		// mkdtemp replaces the X's in place, so pattern holds the real path only after this call.
		ASSERT_NE(mkdtemp(pattern.data()), nullptr);
		fDir = pattern;
	}
	void TearDown() override
	{
		std::error_code ignored;
		fs::remove_all(fDir, ignored);
	}

	std::string Write(const char* name, const std::string& bytes)
	{
		const std::string path = (fDir / name).string();
		std::ofstream(path, std::ios::binary) << bytes;
		return path;
	}

	std::string Path(const char* name) const { return (fDir / name).string(); }

	fs::path fDir;
};

TEST_F(PaletteFile, ReadsSmallRegularFilesOfAPalettesName)
{
	const std::string palette = "GIMP Palette\n255 0 0\tRed\n";
	// Exactly the limit, so the bound is inclusive; blanks will do because the reader does not
	// judge the content.
	const std::string limit(size_t(kPaletteTextLimit), ' ');
	const struct
	{
		const char* name;
		const std::string* bytes;
		bool read;
	} cases[] = {
		{"a.gpl", &palette, true},	{"B.CSS", &palette, true}, {"c.txt", &limit, true},
		{"d.png", &palette, false}, {"gpl", &palette, false},
	};
	for (const auto& c : cases) {
		std::string text = "untouched";
		EXPECT_EQ(ReadPaletteFile(Write(c.name, *c.bytes), &text), c.read) << c.name;
		EXPECT_EQ(text, c.read ? *c.bytes : "untouched") << c.name;
	}
}

// Each returns at once, refused, with nothing read.
TEST_F(PaletteFile, RefusesWhatIsNoSmallRegularFile)
{
	Write("over.gpl", std::string(size_t(kPaletteTextLimit) + 1, ' '));
	ASSERT_EQ(truncate(Write("huge.gpl", "").c_str(), off_t(2) << 30), 0);
	// Opening a pipe that has no writer normally blocks, so a careless reader would hang here
	// instead of failing.
	ASSERT_EQ(mkfifo(Path("fifo.gpl").c_str(), 0600), 0);
	fs::create_symlink(Path("fifo.gpl"), Path("to-fifo.css"));
	fs::create_symlink("/dev/zero", Path("zero.txt"));
	fs::create_directory(Path("dir.gpl"));
	for (const char* name :
		 {"over.gpl", "huge.gpl", "fifo.gpl", "to-fifo.css", "zero.txt", "dir.gpl", "gone.gpl"}) {
		std::string text = "untouched";
		EXPECT_FALSE(ReadPaletteFile(Path(name), &text)) << name;
		EXPECT_EQ(text, "untouched") << name;
	}
}

} // namespace
