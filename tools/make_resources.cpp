// Build-time tool: writes the program's resource block and its icons.
//
//   make_resources attach <executable> <large icon grid> <mini icon grid>
//       appends the resource container at the first 4096 multiple after the
//       ELF image (replacing a block attached before)
//   make_resources icons <large icon grid> <mini icon grid> <theme dir> <name>
//       writes the icon at every size the desktop's icon theme asks for, as
//       PNGs scaled from the two grids, and the large grid as an SVG

#include <File.h>
#include <Message.h>

#include "PngFile.h"
#include "Signature.h"
#include "gfx/IconScale.h"
#include "storage/ElfImage.h"
#include "storage/ResourceFormat.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace kit::rsrc;

namespace {

constexpr char kMakerNotice[] = "\xc2\xa9 2026 The Quelva developers";
constexpr char kShortInfo[] = "Quelva 1.0";
constexpr uint32 kVarietyFinal = 5;
constexpr int32 kIconId = 101;
constexpr int32 kIconSizes[] = {16, 32};

// Ties one grid character to both of its outputs: the palette index stored in the attached
// resources, and the RGB value used for the PNG files.
struct PaletteKey
{
	char key;
	uint8 index;
	uint8 red, green, blue;
};

// The only palette entries the icons may use; 255 is transparent.
constexpr PaletteKey kKeys[] = {
	{'.', 255, 0, 0, 0},
	{'G', 149, 51, 152, 102},
	{'L', 117, 51, 203, 102},
	{'D', 158, 0, 102, 51},
};

// The pointer leads into the constant table, so nobody frees it; NULL means the character is not
// an allowed pixel.
const PaletteKey* FindKey(char key)
{
	for (const PaletteKey& k : kKeys) {
		if (k.key == key)
			return &k;
	}
	return NULL;
}

// Returns false whatever the message, so a caller can report and give up in one return statement.
bool Fail(const std::string& what)
{
	fprintf(stderr, "make_resources: %s\n", what.c_str());
	return false;
}

// A grid is `size` rows of `size` keys; lines starting with '#' are comments.
bool ReadGrid(const char* path, int size, std::vector<uint8>* pixels)
{
	// The pixels come out row by row as palette indices. After a failure the vector may hold the
	// rows read so far, so use it only when the result is true.
	std::ifstream in(path);
	if (!in)
		return Fail(std::string("cannot read ") + path);
	pixels->clear();
	std::string line;
	int rows = 0;
	while (std::getline(in, line)) {
		// Skipped before the width check, so these lines do not count as rows. A pixel row
		// therefore cannot begin with '#'.
		if (line.empty() || line[0] == '#')
			continue;
		if (int(line.size()) != size)
			return Fail(std::string(path) + ": a row is not " + std::to_string(size) + " wide");
		for (char c : line) {
			const PaletteKey* key = FindKey(c);
			if (key == NULL)
				return Fail(std::string(path) + ": unknown pixel '" + c + "'");
			pixels->push_back(key->index);
		}
		rows++;
	}
	if (rows != size)
		return Fail(std::string(path) + ": not " + std::to_string(size) + " rows");
	return true;
}

// Shifting makes the byte order independent of the build machine: 0x1234 is appended as 34 12 00
// 00.
void PutLE32(std::vector<uint8>& out, uint32 v)
{
	for (int i = 0; i < 4; i++)
		out.push_back(uint8(v >> (8 * i)));
}

void PutLE16(std::vector<uint8>& out, uint16 v)
{
	out.push_back(uint8(v));
	out.push_back(uint8(v >> 8));
}

// Writes exactly `field` bytes, which keeps whatever follows at a fixed offset. Text that fills or
// exceeds the field is cut and gets no terminating zero, so keep it shorter.
void PutString(std::vector<uint8>& out, const char* text, size_t field)
{
	const size_t length = strlen(text);
	for (size_t i = 0; i < field; i++)
		out.push_back(i < length ? uint8(text[i]) : 0);
}

struct Resource
{
	type_code type;
	int32 id;
	const char* name;
	std::vector<uint8> data;
};

// Five words, a 64-byte short text and a 256-byte long text make one record of 20 + 64 + 256 = 340
// bytes. A second record of the same size follows, 680 bytes in total.
std::vector<uint8> VersionRecords()
{
	std::vector<uint8> out;
	const std::string longInfo = std::string(kShortInfo) + "\n" + kMakerNotice;
	for (uint32 v : {1u, 0u, 0u, kVarietyFinal, 0u})
		PutLE32(out, v);
	PutString(out, kShortInfo, 64);
	PutString(out, longInfo.c_str(), 256);
	// The system version: all zero.
	out.resize(out.size() + 340, 0);
	return out;
}

std::vector<uint8> StringData(const char* text)
{
	// The + 1 takes the terminating zero into the resource.
	return std::vector<uint8>(text, text + strlen(text) + 1);
}

std::vector<uint8> NoFileTypes()
{
	// An empty message still flattens to some bytes, so the buffer is sized by the message itself.
	BMessage message;
	std::vector<uint8> out(size_t(message.FlattenedSize()));
	message.Flatten(reinterpret_cast<char*>(out.data()), ssize_t(out.size()));
	return out;
}

// Each filler word depends on its own offset from the start of the container, so `out` must hold
// the container from byte 0. Both its size and `end` need to be multiples of 4, or the last word
// runs past `end`.
void PutFillerTo(std::vector<uint8>& out, size_t end)
{
	while (out.size() < end)
		PutLE32(out, Filler(uint32(out.size())));
}

std::vector<uint8> InfoTable(const std::vector<Resource>& resources)
{
	std::vector<uint8> table;
	for (size_t i = 0; i < resources.size(); i++) {
		const Resource& r = resources[i];
		// Neighbours of the same type share one run, with the type written once at its head.
		// Resources of one type must therefore stand next to each other in the list, or the type
		// gets a second run.
		if (i == 0 || resources[i - 1].type != r.type) {
			if (i > 0) {
				PutLE32(table, kRunSeparator);
				PutLE32(table, kRunSeparator);
			}
			PutLE32(table, r.type);
		}
		PutLE32(table, uint32(r.id));
		// Counts from 1 and follows the list order, which is also the order of the index entries
		// and the data in Container().
		PutLE32(table, uint32(i + 1));
		// The stored length includes the terminating zero: "BEOS:TYPE" gives 10. No padding
		// follows the name.
		const size_t nameSize = strlen(r.name) + 1;
		PutLE16(table, uint16(nameSize));
		table.insert(table.end(), r.name, r.name + nameSize);
	}
	PutLE32(table, kRunSeparator);
	PutLE32(table, kRunSeparator);
	// Computed before its own word is appended, so it covers everything up to and including the
	// closing separators.
	PutLE32(table, InfoChecksum(table.data(), uint32(table.size())));
	PutLE32(table, 0);
	return table;
}

// The container: header, index, the unknown section, the data, the info table.
std::vector<uint8> Container(const std::vector<Resource>& resources)
{
	const uint32 count = uint32(resources.size());
	const uint32 indexSize = IndexSize(count);
	const uint32 unknownOffset = kHeaderSize + indexSize;
	const uint32 dataOffset = unknownOffset + kUnknownSectionSize;
	// The data items lie back to back, so the info table starts at the data offset plus the sum of
	// their sizes.
	uint32 infoOffset = dataOffset;
	for (const Resource& r : resources)
		infoOffset += uint32(r.data.size());
	// Built ahead of the output because its size is written near the start of the index, long
	// before the table itself.
	const std::vector<uint8> info = InfoTable(resources);

	std::vector<uint8> out;
	PutLE32(out, kMagic);
	PutLE32(out, count);
	PutLE32(out, kHeaderSize);
	PutLE32(out, kHeaderSize + indexSize);
	PutFillerTo(out, kHeaderSize);

	// The third word sits 8 bytes into the index, hence the filler value for that offset.
	const uint32 head[] = {kHeaderSize, indexSize, Filler(kHeaderSize + 8), unknownOffset,
						   kUnknownSectionSize};
	for (uint32 word : head)
		PutLE32(out, word);
	PutFillerTo(out, kHeaderSize + kInfoOffsetWord);
	PutLE32(out, infoOffset);
	PutLE32(out, uint32(info.size()));
	PutLE32(out, Filler(uint32(out.size())));

	// Offsets count from the start of the container and must advance exactly as the data is
	// appended below.
	uint32 offset = dataOffset;
	for (const Resource& r : resources) {
		PutLE32(out, offset);
		PutLE32(out, uint32(r.data.size()));
		PutLE32(out, 0);
		offset += uint32(r.data.size());
	}
	// Covers what is left of the index and the whole unknown section, so the first data byte lands
	// on the offset already recorded for it.
	PutFillerTo(out, dataOffset);
	for (const Resource& r : resources)
		out.insert(out.end(), r.data.begin(), r.data.end());
	out.insert(out.end(), info.begin(), info.end());
	return out;
}

bool Attach(const char* executable, const char* largeGrid, const char* miniGrid)
{
	// Both grids are checked before the executable is opened, so a bad grid leaves it untouched.
	std::vector<uint8> large, mini;
	if (!ReadGrid(largeGrid, 32, &large) || !ReadGrid(miniGrid, 16, &mini))
		return false;

	// The order matters: the two B_MIME_STRING_TYPE entries are adjacent so that InfoTable() puts
	// them in one run.
	const std::vector<Resource> resources = {
		{B_MESSAGE_TYPE, 1, "BEOS:FILE_TYPES", NoFileTypes()},
		{'ICON', kIconId, "BEOS:L:STD_ICON", large},
		{'MICN', kIconId, "BEOS:M:STD_ICON", mini},
		{B_MIME_STRING_TYPE, 1, "BEOS:APP_SIG", StringData(kAppSignature)},
		{B_MIME_STRING_TYPE, 2, "BEOS:TYPE", StringData("application/x-vnd.Be-elfexecutable")},
		{'APPV', 1, "BEOS:APP_VERSION", VersionRecords()},
		{'APPF', 1, "BEOS:APP_FLAGS", {0, 0, 0, 0}},
	};
	const std::vector<uint8> block = Container(resources);

	BFile file(executable, B_READ_WRITE);
	off_t imageSize = 0;
	if (file.InitCheck() != B_OK || kit::ElfImageSize(file, &imageSize) != B_OK)
		return Fail(std::string(executable) + " is no ELF file");
	const off_t start = kit::ResourceBlockOffset(imageSize);
	// Zeroes up to the block, and nothing of an earlier block after it.
	if (file.SetSize(start) != B_OK ||
		file.WriteAt(start, block.data(), block.size()) != ssize_t(block.size()))
		return Fail(std::string("cannot write ") + executable);
	return true;
}

// Gives opaque 0xAARRGGBB, for example 0xFF339866 for index 149, and 0 for the transparent index
// or one not in the table.
uint32 Argb(uint8 index)
{
	for (const PaletteKey& k : kKeys) {
		// Index 255 is in the table as well, with black as its color; without the second test
		// transparent pixels would turn opaque black.
		if (k.index == index && index != 255)
			return 0xFF000000u | uint32(k.red) << 16 | uint32(k.green) << 8 | k.blue;
	}
	return 0;
}

std::vector<uint32> ArgbPicture(const std::vector<uint8>& indices)
{
	std::vector<uint32> out;
	for (uint8 index : indices)
		out.push_back(Argb(index));
	return out;
}

// The hicolor sizes the two pictures are drawn for, under
// <theme>/<size>x<size>/apps/<name>.png; the larger ones come from the
// vector icon.
bool WriteIcons(const char* largeGrid, const char* miniGrid, const char* theme, const char* name)
{
	std::vector<uint8> large, mini;
	if (!ReadGrid(largeGrid, 32, &large) || !ReadGrid(miniGrid, 16, &mini))
		return false;
	const std::vector<uint32> largeArgb = ArgbPicture(large), miniArgb = ArgbPicture(mini);
	std::error_code error;
	for (int32 size : kIconSizes) {
		const std::string side = std::to_string(size);
		const std::filesystem::path dir =
			std::filesystem::path(theme) / (side + "x" + side) / "apps";
		// The error code keeps this call from throwing and is not looked at: if the directory is
		// not there, writing the file fails and is reported.
		std::filesystem::create_directories(dir, error);
		const std::filesystem::path file = dir / (std::string(name) + ".png");
		if (!WritePng(file, size, size, gfx::ScaleIcon(miniArgb, largeArgb, size)))
			return Fail("cannot write " + file.string());
	}
	return true;
}

} // namespace

// Exits with 0 on success, 1 when the work failed and 2 for wrong arguments, so a build step can
// stop on it.
int main(int argc, char** argv)
{
	if (argc == 5 && strcmp(argv[1], "attach") == 0)
		return Attach(argv[2], argv[3], argv[4]) ? 0 : 1;
	if (argc == 6 && strcmp(argv[1], "icons") == 0)
		return WriteIcons(argv[2], argv[3], argv[4], argv[5]) ? 0 : 1;
	fprintf(stderr, "usage: make_resources attach <executable> <large grid> <mini grid>\n"
					"       make_resources icons <large grid> <mini grid> <theme dir> <name>\n");
	return 2;
}
