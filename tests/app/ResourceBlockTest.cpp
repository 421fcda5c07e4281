/*
 * Checks the resources embedded in the built program, and the tool that embeds them. A fixture
 * opens the program's resources before each of its tests and hands out raw bytes by type and id,
 * which the tests compare with fixed values, decoding integers and a flattened message on the way.
 * The tool test needs no fixture: it runs the tool through the shell on a copy of the program, so
 * the built one stays as it is, and then reads the copy back.
 */
#include <File.h>
#include <Message.h>
#include <Resources.h>

#include "Signature.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>

namespace {

const std::string kProgram = std::string(QUELVA_BINARY_DIR) + "/quelva";
const std::string kTool = std::string(QUELVA_BINARY_DIR) + "/tools/make_resources";

// Puts the value together byte by byte, so neither the machine's byte order nor the alignment of
// `p` matters. The top byte is made unsigned before the shift, since from 0x80 up it would not fit
// an int.
uint32 LE32(const uint8* p)
{
	return p[0] | p[1] << 8 | p[2] << 16 | uint32(p[3]) << 24;
}

class ResourceBlock : public testing::Test
{
protected:
	// A fatal failure here keeps the test body from running, so no test reads from resources that
	// did not open.
	void SetUp() override { ASSERT_EQ(resources.SetTo(kProgram.c_str()), B_OK); }

	const uint8* Load(type_code type, int32 id, size_t* size)
	{
		return static_cast<const uint8*>(resources.LoadResource(type, id, size));
	}

	BResources resources;
};

TEST_F(ResourceBlock, HoldsTheSevenResourcesInIndexOrder)
{
	struct Expected
	{
		type_code type;
		int32 id;
		const char* name;
		size_t size;
	};
	const Expected expected[] = {
		{'MSGG', 1, "BEOS:FILE_TYPES", 18},	   {'ICON', 101, "BEOS:L:STD_ICON", 1024},
		{'MICN', 101, "BEOS:M:STD_ICON", 256}, {'MIMS', 1, "BEOS:APP_SIG", 29},
		{'MIMS', 2, "BEOS:TYPE", 35},		   {'APPV', 1, "BEOS:APP_VERSION", 680},
		{'APPF', 1, "BEOS:APP_FLAGS", 4},
	};
	// Checked before the loop, which looks at seven entries and would not notice an eighth.
	ASSERT_EQ(resources.CountResources(), 7);
	for (int32 i = 0; i < 7; i++) {
		type_code type;
		int32 id;
		const char* name;
		size_t size;
		ASSERT_TRUE(resources.GetResourceInfo(i, &type, &id, &name, &size));
		EXPECT_EQ(type, expected[i].type) << i;
		EXPECT_EQ(id, expected[i].id) << i;
		EXPECT_STREQ(name, expected[i].name) << i;
		EXPECT_EQ(size, expected[i].size) << i;
	}
}

TEST_F(ResourceBlock, SignatureTypeAndFlags)
{
	size_t size = 0;
	EXPECT_STREQ(reinterpret_cast<const char*>(Load('MIMS', 1, &size)), kAppSignature);
	EXPECT_STREQ(reinterpret_cast<const char*>(Load('MIMS', 2, &size)),
				 "application/x-vnd.Be-elfexecutable");
	EXPECT_EQ(LE32(Load('APPF', 1, &size)), 0u);
}

TEST_F(ResourceBlock, VersionIsOneFinalAndTheSystemVersionIsZero)
{
	size_t size = 0;
	const uint8* v = Load('APPV', 1, &size);
	ASSERT_EQ(size, 680u);
	const uint32 numbers[5] = {1, 0, 0, 5, 0};
	for (int i = 0; i < 5; i++)
		EXPECT_EQ(LE32(v + 4 * i), numbers[i]) << i;
	EXPECT_STREQ(reinterpret_cast<const char*>(v + 20), "Quelva 1.0");
	EXPECT_EQ(std::string(reinterpret_cast<const char*>(v + 84)).rfind("Quelva 1.0\n", 0), 0u);
	// Five words take bytes 0 to 19, a text of 64 bytes starts at 20 and one of 256 at 84, so the
	// first version ends at 340. The second, just as long, fills the rest up to 680.
	for (size_t i = 340; i < 680; i++)
		ASSERT_EQ(v[i], 0) << i;
}

TEST_F(ResourceBlock, FileTypesIsAMessageWithoutFields)
{
	size_t size = 0;
	const uint8* data = Load('MSGG', 1, &size);
	// Starts with another `what`, so the zero found below must come from the data.
	BMessage message('none');
	ASSERT_EQ(message.Unflatten(reinterpret_cast<const char*>(data), ssize_t(size)), B_OK);
	EXPECT_EQ(message.what, 0u);
	EXPECT_TRUE(message.IsEmpty());
}

TEST_F(ResourceBlock, IconsUseTheirPaletteEntriesInTheirCounts)
{
	struct Icon
	{
		type_code type;
		size_t size;
		std::map<int, int> counts;
	};
	// The counts of an icon add up to its size, as 385 + 51 + 218 + 370 = 1024, so one pixel of
	// another value makes the maps differ.
	const Icon icons[] = {
		{'ICON', 1024, {{149, 385}, {117, 51}, {158, 218}, {255, 370}}},
		{'MICN', 256, {{149, 104}, {117, 22}, {158, 34}, {255, 96}}},
	};
	for (const Icon& icon : icons) {
		size_t size = 0;
		const uint8* pixels = Load(icon.type, 101, &size);
		ASSERT_EQ(size, icon.size);
		std::map<int, int> counts;
		for (size_t i = 0; i < size; i++)
			counts[pixels[i]]++;
		EXPECT_EQ(counts, icon.counts);
	}
}

// The tool refuses icon grids it cannot trust.
TEST(ResourceTool, RefusesBadGrids)
{
	const std::string dir = testing::TempDir();
	const std::string good = std::string(QUELVA_SOURCE_DIR) + "/resources/icon-large.txt";
	const std::string mini = std::string(QUELVA_SOURCE_DIR) + "/resources/icon-mini.txt";
	const std::string target = dir + "/quelva-copy";
	ASSERT_EQ(std::system(("cp " + kProgram + " " + target).c_str()), 0);

	auto square = [](int rows, const std::string& row) {
		std::string grid;
		for (int y = 0; y < rows; y++)
			grid += row + "\n";
		return grid;
	};
	const std::array<std::string, 3> bad = {
		square(32, std::string(31, '.')),		// rows too short
		square(16, std::string(16, '.')),		// a mini icon given as the large one
		square(32, std::string(31, '.') + "X"), // a pixel that is no palette entry of ours
	};
	for (const std::string& contents : bad) {
		const std::string grid = dir + "/bad-grid.txt";
		// The temporary stream closes at the end of this statement, so the grid is on disk before
		// the tool reads it.
		std::ofstream(grid) << contents;
		const std::string command =
			kTool + " attach " + target + " " + grid + " " + mini + " 2>/dev/null";
		EXPECT_NE(std::system(command.c_str()), 0) << contents;
	}
	EXPECT_EQ(std::system((kTool + " attach " + target + " " + good + " " + mini).c_str()), 0);
	BResources copy;
	EXPECT_EQ(copy.SetTo(target.c_str()), B_OK);
	// The copy came with seven resources already: attaching again must replace them, not add to
	// them.
	EXPECT_EQ(copy.CountResources(), 7);
}

} // namespace
