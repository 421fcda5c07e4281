#include "storage/ElfImage.h"

#include <algorithm>
#include <vector>

namespace {

// Reads the fixed-width fields of an ELF file of either class and byte order.
// The program reads its own image at every start: Hold() takes a run of the
// file (the header, a table) in one read, rather than a read per field.
class ElfReader
{
public:
	ElfReader(BPositionIO& file, bool is64, bool bigEndian)
		: fFile(file), fIs64(is64), fBigEndian(bigEndian), fOk(true)
	{
	}

	bool Ok() const { return fOk; }
	uint64 Word(off_t at) { return Read(at, 4); }
	uint64 Half(off_t at) { return Read(at, 2); }
	// Addresses and offsets: 8 bytes in 64-bit files, 4 in 32-bit ones.
	uint64 Offset(off_t at) { return Read(at, fIs64 ? 8 : 4); }
	bool Is64() const { return fIs64; }

	// What a short read leaves out is read field by field, and fails as before.
	void Hold(off_t at, uint64 size)
	{
		fHeld.clear();
		fHeldAt = 0;
		if (at < 0)
			return;
		fHeld.resize(size_t(std::min<uint64>(size, kMostHeld)));
		const ssize_t got = fFile.ReadAt(at, fHeld.data(), fHeld.size());
		fHeld.resize(got > 0 ? size_t(got) : 0);
		fHeldAt = at;
	}

private:
	// A bound on a table's size, which an odd file can set as it likes.
	static constexpr uint64 kMostHeld = 64 * 1024;

	uint64 Read(off_t at, int width)
	{
		uint8 b[8];
		if (at >= fHeldAt && uint64(at - fHeldAt) + width <= fHeld.size())
			std::copy_n(fHeld.data() + (at - fHeldAt), width, b);
		else if (fFile.ReadAt(at, b, width) != width) {
			fOk = false;
			return 0;
		}
		uint64 v = 0;
		for (int i = 0; i < width; i++)
			v |= uint64(b[fBigEndian ? width - 1 - i : i]) << (8 * i);
		return v;
	}

	BPositionIO& fFile;
	bool fIs64;
	bool fBigEndian;
	bool fOk;
	std::vector<uint8> fHeld;
	off_t fHeldAt = 0; // never negative, so Read's subtraction cannot overflow
};

constexpr uint32 kSectionNoBits = 8;

} // namespace

status_t kit::ElfImageSize(BPositionIO& file, off_t* size)
{
	uint8 ident[16];
	if (file.ReadAt(0, ident, sizeof(ident)) != ssize_t(sizeof(ident)))
		return B_BAD_DATA;
	if (ident[0] != 0x7f || ident[1] != 'E' || ident[2] != 'L' || ident[3] != 'F')
		return B_BAD_DATA;
	if ((ident[4] != 1 && ident[4] != 2) || (ident[5] != 1 && ident[5] != 2))
		return B_BAD_DATA;

	ElfReader elf(file, ident[4] == 2, ident[5] == 2);
	const bool is64 = elf.Is64();
	elf.Hold(0, is64 ? 0x40 : 0x34);
	const uint64 phOffset = elf.Offset(is64 ? 0x20 : 0x1c);
	const uint64 shOffset = elf.Offset(is64 ? 0x28 : 0x20);
	const uint64 headerSize = elf.Half(is64 ? 0x34 : 0x28);
	const uint64 phEntrySize = elf.Half(is64 ? 0x36 : 0x2a);
	const uint64 phCount = elf.Half(is64 ? 0x38 : 0x2c);
	const uint64 shEntrySize = elf.Half(is64 ? 0x3a : 0x2e);
	const uint64 shCount = elf.Half(is64 ? 0x3c : 0x30);
	if (!elf.Ok())
		return B_BAD_DATA;

	uint64 end =
		std::max({headerSize, phOffset + phCount * phEntrySize, shOffset + shCount * shEntrySize});
	// One failed read refuses the file: stop there.
	if (elf.Ok() && phCount > 0)
		elf.Hold(off_t(phOffset), phCount * phEntrySize);
	for (uint64 i = 0; i < phCount && elf.Ok(); i++) {
		const off_t entry = off_t(phOffset + i * phEntrySize);
		const uint64 offset = elf.Offset(entry + (is64 ? 0x08 : 0x04));
		const uint64 fileSize = elf.Offset(entry + (is64 ? 0x20 : 0x10));
		end = std::max(end, offset + fileSize);
	}
	if (elf.Ok() && shCount > 0)
		elf.Hold(off_t(shOffset), shCount * shEntrySize);
	for (uint64 i = 0; i < shCount && elf.Ok(); i++) {
		const off_t entry = off_t(shOffset + i * shEntrySize);
		if (elf.Word(entry + 4) == kSectionNoBits)
			continue;
		const uint64 offset = elf.Offset(entry + (is64 ? 0x18 : 0x10));
		const uint64 sectionSize = elf.Offset(entry + (is64 ? 0x20 : 0x14));
		end = std::max(end, offset + sectionSize);
	}
	// Room is left to round the end up to the resource alignment.
	if (!elf.Ok() || end > uint64(INT64_MAX - kResourceAlignment))
		return B_BAD_DATA;
	*size = off_t(end);
	return B_OK;
}
