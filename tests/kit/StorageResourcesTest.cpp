// The resource reader on files that are not what they claim: it must refuse
// them, whatever their headers say, without reading or allocating on trust.

#include <Resources.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

void PutLE(std::vector<uint8>& bytes, size_t at, uint64 value, int width)
{
	for (int i = 0; i < width; i++)
		bytes[at + size_t(i)] = uint8(value >> (8 * i));
}

// A 64-bit little-endian ELF header and one program header whose segment
// ends at imageEnd, then the container's magic where it would follow.
std::vector<uint8> ElfEndingAt(uint64 imageEnd)
{
	std::vector<uint8> bytes(64 + 56 + 8, 0);
	const uint8 ident[] = {0x7f, 'E', 'L', 'F', 2, 1, 1};
	std::copy(std::begin(ident), std::end(ident), bytes.begin());
	PutLE(bytes, 32, 64, 8); // program headers right after this header
	PutLE(bytes, 52, 64, 2);
	PutLE(bytes, 54, 56, 2);
	PutLE(bytes, 56, 1, 2);
	PutLE(bytes, 64 + 8, imageEnd, 8); // the segment's offset; its size stays 0
	PutLE(bytes, 120, 0x444F1000, 4);
	return bytes;
}

class StorageResources : public ::testing::Test
{
protected:
	void SetUp() override
	{
		char pattern[] = "/tmp/quelva-resources-XXXXXX";
		ASSERT_NE(mkdtemp(pattern), nullptr);
		fDir = pattern;
	}
	void TearDown() override { fs::remove_all(fDir); }

	status_t Read(const std::vector<uint8>& bytes)
	{
		fs::path path = fDir / "file";
		std::ofstream(path, std::ios::binary)
			.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
		BResources resources;
		status_t status = resources.SetTo(path.c_str());
		EXPECT_EQ(resources.CountResources(), 0);
		return status;
	}

	fs::path fDir;
};

TEST_F(StorageResources, RefusesImagesThatEndBeyondTheFile)
{
	const uint64 cases[] = {
		uint64(INT64_MAX),		 // rounding up to the alignment overflowed
		uint64(INT64_MAX) - 100, // likewise
		uint64(1) << 40,
		4096 + 1,
	};
	for (uint64 end : cases) {
		SCOPED_TRACE(end);
		EXPECT_NE(Read(ElfEndingAt(end)), B_OK);
	}
}

// Inputs that once broke the reader under the fuzzer.
TEST_F(StorageResources, FuzzerFindingsAreRefused)
{
	for (const auto& entry :
		 fs::directory_iterator(fs::path(QUELVA_SOURCE_DIR) / "tests/data/fuzz/resources")) {
		SCOPED_TRACE(entry.path().filename().string());
		std::ifstream in(entry.path(), std::ios::binary);
		std::vector<uint8> bytes((std::istreambuf_iterator<char>(in)), {});
		EXPECT_NE(Read(bytes), B_OK);
	}
}

} // namespace
