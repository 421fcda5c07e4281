/*
 * Loads a resource container into memory and answers lookups by type with an id or a name. SetTo()
 * drops the old entries, then _Read() locates the container, reads the rest of the file and joins
 * two tables: the index gives each resource's bytes, the info table its type, id and name. Entries
 * are taken over only once all checks pass, so a failed load leaves none. Pointers handed out by
 * the lookups point into fEntries and do not outlive the next SetTo() or the object.
 */
#include <Resources.h>

#include <File.h>

#include "storage/ElfImage.h"
#include "storage/ResourceFormat.h"

#include <cstring>

using namespace kit::rsrc;

namespace {

uint32 ReadLE32(const uint8* p)
{
	// The top byte is widened first: as a plain int, a value of 0x80 or more would be shifted into
	// the sign bit.
	return p[0] | p[1] << 8 | p[2] << 16 | uint32(p[3]) << 24;
}

uint16 ReadLE16(const uint8* p)
{
	return uint16(p[0] | p[1] << 8);
}

// A view on the container's bytes that refuses every read past its end.
class Block
{
public:
	Block(const std::vector<uint8>& bytes) : fBytes(bytes) {}

	// Subtracts instead of adding, so a huge offset or size cannot wrap: in 100 bytes, offset 90
	// with size 20 fails because 20 > 10. Word(), Half() and At() do no check themselves; their
	// callers must establish the range first.
	bool Has(uint64 offset, uint64 size) const
	{
		return offset <= fBytes.size() && size <= fBytes.size() - offset;
	}
	uint32 Word(uint64 offset) const { return ReadLE32(&fBytes[offset]); }
	uint16 Half(uint64 offset) const { return ReadLE16(&fBytes[offset]); }
	const uint8* At(uint64 offset) const { return fBytes.data() + offset; }

private:
	// Only a reference: the vector must outlive the Block and keep its size.
	const std::vector<uint8>& fBytes;
};

// Containers of executables sit after the ELF image; plain resource files start with one.
off_t BlockOffset(BPositionIO& file)
{
	off_t imageSize = 0;
	if (kit::ElfImageSize(file, &imageSize) != B_OK)
		return 0;
	// An image of 5000 bytes puts the container at 8192.
	return kit::ResourceBlockOffset(imageSize);
}

} // namespace

BResources::BResources() : fStatus(B_NO_INIT) {}

BResources::BResources(const BFile* file, bool clobber) : fStatus(B_NO_INIT)
{
	SetTo(file, clobber);
}

BResources::~BResources() = default;

status_t BResources::SetTo(const BFile* file, bool /*clobber*/)
{
	fEntries.clear();
	fStatus = file != NULL && file->InitCheck() == B_OK ? _Read(file) : B_BAD_VALUE;
	if (fStatus != B_OK)
		fEntries.clear();
	return fStatus;
}

status_t BResources::SetTo(const char* path)
{
	BFile file(path, B_READ_ONLY);
	// The file may close on return, because _Read() copies all it needs.
	return SetTo(&file);
}

status_t BResources::_Read(const BFile* constFile)
{
	// Reading moves no state the caller can see; ReadAt is const in spirit.
	BFile* file = const_cast<BFile*>(constFile);
	const off_t start = BlockOffset(*file);
	off_t fileSize = 0;
	if (file->GetSize(&fileSize) != B_OK || fileSize <= start)
		return B_BAD_DATA;

	// The container may not be bigger than what the file holds after the image.
	std::vector<uint8> bytes(size_t(fileSize - start));
	if (file->ReadAt(start, bytes.data(), bytes.size()) != ssize_t(bytes.size()))
		return B_IO_ERROR;

	const Block block(bytes);
	if (!block.Has(0, kHeaderSize) || block.Word(0) != kMagic)
		return B_BAD_DATA;
	const uint32 count = block.Word(4);
	const uint32 indexOffset = block.Word(8);
	// Comes before the entries are allocated: each one needs 12 index bytes in the file, which
	// bounds count. The 64-bit sums keep a large count from wrapping.
	if (!block.Has(indexOffset, kIndexHeadSize) ||
		!block.Has(uint64(indexOffset) + kIndexHeadSize, uint64(count) * kIndexEntrySize))
		return B_BAD_DATA;

	std::vector<Entry> entries(count);
	for (uint32 i = 0; i < count; i++) {
		const uint64 entry = uint64(indexOffset) + kIndexHeadSize + uint64(i) * kIndexEntrySize;
		const uint32 offset = block.Word(entry);
		const uint32 size = block.Word(entry + 4);
		if (!block.Has(offset, size))
			return B_BAD_DATA;
		entries[i].data.assign(block.At(offset), block.At(offset) + size);
	}

	const uint32 infoOffset = block.Word(uint64(indexOffset) + kInfoOffsetWord);
	const uint32 infoSize = block.Word(uint64(indexOffset) + kInfoSizeWord);
	if (!block.Has(infoOffset, infoSize))
		return B_BAD_DATA;

	// The steps below keep at <= end, so the unsigned end - at cannot wrap. One resource with a
	// 3-byte name takes 4 + 10 + 3 + 8 = 25 bytes; with the 8 closing bytes the table has 33, and
	// the loop stops at 25.
	uint64 at = infoOffset;
	const uint64 end = uint64(infoOffset) + infoSize;
	std::vector<bool> named(count, false);
	// Runs of {type, then {id, index, name size, name}...}, each closed by two
	// separator words; the checksum and a zero word follow the last one.
	while (end - at > 8) {
		const uint32 type = block.Word(at);
		at += 4;
		while (at + 10 <= end && block.Word(at) != kRunSeparator) {
			const int32 id = int32(block.Word(at));
			const uint32 index = block.Word(at + 4);
			const uint16 nameSize = block.Half(at + 8);
			at += 10;
			// Info records refer to index entries counting from 1, in any order; a second record
			// for the same entry is refused.
			if (index < 1 || index > count || named[index - 1] || at + nameSize > end)
				return B_BAD_DATA;
			Entry& e = entries[index - 1];
			e.type = type;
			e.id = id;
			// The stored size may include a closing NUL, which strnlen() leaves out: "icon" with
			// size 5 becomes four characters.
			if (nameSize > 0)
				e.name.assign(reinterpret_cast<const char*>(block.At(at)),
							  strnlen(reinterpret_cast<const char*>(block.At(at)), nameSize));
			named[index - 1] = true;
			at += nameSize;
		}
		if (at + 8 > end || block.Word(at + 4) != kRunSeparator)
			return B_BAD_DATA;
		at += 8;
	}
	// With three index entries, records for 1 and 3 alone fail here: entry 2 would have no type or
	// id.
	for (bool seen : named) {
		if (!seen)
			return B_BAD_DATA;
	}
	fEntries = std::move(entries);
	return B_OK;
}

const void* BResources::LoadResource(type_code type, int32 id, size_t* outSize)
{
	// The first match in index order wins; without a match, *outSize stays untouched.
	for (const Entry& e : fEntries) {
		if (e.type == type && e.id == id) {
			if (outSize != NULL)
				*outSize = e.data.size();
			return e.data.data();
		}
	}
	return NULL;
}

const void* BResources::LoadResource(type_code type, const char* name, size_t* outSize)
{
	for (const Entry& e : fEntries) {
		if (e.type == type && name != NULL && e.name == name) {
			if (outSize != NULL)
				*outSize = e.data.size();
			return e.data.data();
		}
	}
	return NULL;
}

bool BResources::HasResource(type_code type, int32 id)
{
	return LoadResource(type, id, NULL) != NULL;
}

bool BResources::GetResourceInfo(int32 byIndex, type_code* typeFound, int32* idFound,
								 const char** nameFound, size_t* lengthFound)
{
	// Counts from 0 in index order, unlike the info table's numbers.
	if (byIndex < 0 || byIndex >= CountResources())
		return false;
	const Entry& e = fEntries[size_t(byIndex)];
	if (typeFound != NULL)
		*typeFound = e.type;
	if (idFound != NULL)
		*idFound = e.id;
	if (nameFound != NULL)
		*nameFound = e.name.c_str();
	if (lengthFound != NULL)
		*lengthFound = e.data.size();
	return true;
}
