// Reader of the newer flattened message ("HMF1"): a fixed header, a table of
// field headers, then one data area that the fields point into. The hash
// buckets and the tokens are not needed to read it and are ignored.

#include "MessagePrivate.h"

#include <bit>

using namespace kit;

namespace {

// Written by little-endian machines only; there is no other byte order to read.
static_assert(std::endian::native == std::endian::little);

constexpr uint16 kFieldValid = 0x1;
constexpr uint16 kFieldFixed = 0x2;
constexpr uint32 kHashTableSize = 5;

struct FieldHeader
{
	uint16 flags;
	uint16 nameLength; // with its NUL
	uint32 type;
	uint32 count;
	uint32 dataSize;
	uint32 offset; // of the name in the data area; the items follow it
};

bool ReadFieldHeader(ByteReader& in, FieldHeader* header)
{
	uint32 nextInBucket;
	return in.Read16(&header->flags) && in.Read16(&header->nameLength) &&
		   in.Read32(&header->type) && in.Read32(&header->count) && in.Read32(&header->dataSize) &&
		   in.Read32(&header->offset) && in.Read32(&nextInBucket);
}

bool ReadItems(MessageField* field, const uint8* data, uint32 size, uint32 count)
{
	if (field->fixedSize) {
		if (size == 0 || size % count != 0)
			return false;
		field->itemSize = size / count;
		field->bytes.assign(data, data + size);
		return true;
	}
	ByteReader items(data, size, false);
	for (uint32 i = 0; i < count; i++) {
		uint32 length;
		const uint8* item;
		if (!items.Read32(&length) || !items.Bytes(length, &item))
			return false;
		field->Append(item, length);
	}
	return items.Remaining() == 0;
}

status_t ReadField(const FieldHeader& header, const uint8* area, size_t areaSize,
				   std::unordered_set<std::string_view>* names, FlatMessage* message)
{
	if (!(header.flags & kFieldValid) || header.count == 0 || header.nameLength == 0)
		return B_BAD_DATA;
	uint64 end = uint64(header.offset) + header.nameLength + header.dataSize;
	if (end > areaSize)
		return B_BAD_DATA;
	const uint8* name = area + header.offset;
	size_t nameLength = header.nameLength - 1u;
	if (name[nameLength] != 0 || !AcceptFieldName(name, nameLength, names))
		return B_BAD_DATA;

	MessageField field;
	field.name.assign(reinterpret_cast<const char*>(name), nameLength);
	field.type = header.type;
	field.fixedSize = header.flags & kFieldFixed;
	if (!ReadItems(&field, name + header.nameLength, header.dataSize, header.count))
		return B_BAD_DATA;
	message->fields.push_back(std::move(field));
	return B_OK;
}

} // namespace

status_t kit::UnflattenHaiku(const uint8* data, size_t size, FlatMessage* message)
{
	ByteReader in(data, size, false);
	uint32 what = 0, hashTableSize = 0, dataSize = 0, fieldCount = 0;
	in.Skip(4);
	in.Read32(&what);
	in.Skip(4 + 6 * 4); // flags, tokens
	in.Read32(&dataSize);
	in.Read32(&fieldCount);
	in.Read32(&hashTableSize);
	in.Skip(kHashTableSize * 4);
	if (hashTableSize != kHashTableSize)
		return B_BAD_DATA;

	message->what = what;
	const uint8* area = data + kHaikuHeaderSize + size_t(fieldCount) * kHaikuFieldHeaderSize;
	std::unordered_set<std::string_view> names;
	for (uint32 i = 0; i < fieldCount; i++) {
		FieldHeader header;
		if (!ReadFieldHeader(in, &header))
			return B_BAD_DATA;
		const status_t status = ReadField(header, area, dataSize, &names, message);
		if (status != B_OK)
			return status;
	}
	return B_OK;
}
