// What the readers share: sizing a flattened message from its first bytes,
// and the rule for field names read from outside.

#include "MessagePrivate.h"

using namespace kit;

namespace {

constexpr size_t kMagicSize = 4;
constexpr size_t kR5MinimumSize = kR5HeaderSize + 1; // and the terminating zero

uint32 ReadBE32(const uint8* p)
{
	return uint32(p[0]) << 24 | uint32(p[1]) << 16 | uint32(p[2]) << 8 | p[3];
}

uint32 ReadLE32(const uint8* p)
{
	return p[0] | p[1] << 8 | p[2] << 16 | uint32(p[3]) << 24;
}

// The size word sits after the magic and the checksum, in the magic's order.
status_t R5Size(const uint8* header, size_t available, size_t* needed)
{
	if (available < kR5SizeEnd) {
		*needed = kR5SizeEnd;
		return B_OK;
	}
	bool bigEndian = header[0] == 'F';
	const uint8* sizeField = header + kR5SizeEnd - 4;
	int32 size = int32(bigEndian ? ReadBE32(sizeField) : ReadLE32(sizeField));
	if (size < int32(kR5MinimumSize) || uint32(size) > kMaxFlattenedSize)
		return B_BAD_DATA;
	*needed = size_t(size);
	return B_OK;
}

// The whole message is the header, the field headers and the data area.
status_t HaikuSize(const uint8* header, size_t available, size_t* needed)
{
	if (available < kHaikuHeaderSize) {
		*needed = kHaikuHeaderSize;
		return B_OK;
	}
	uint64 dataSize = ReadLE32(header + kHaikuDataSizeAt);
	uint64 fieldCount = ReadLE32(header + kHaikuDataSizeAt + 4);
	uint64 size = kHaikuHeaderSize + fieldCount * kHaikuFieldHeaderSize + dataSize;
	if (size > kMaxFlattenedSize)
		return B_BAD_DATA;
	*needed = size_t(size);
	return B_OK;
}

} // namespace

status_t kit::FlattenedSizeFromHeader(const uint8* header, size_t available, size_t* needed)
{
	if (available < kMagicSize) {
		*needed = kMagicSize;
		return B_OK;
	}
	switch (ReadBE32(header)) {
	case kR5MagicLittle:
	case kR5MagicBig:
		return R5Size(header, available, needed);
	case kHaikuMagic:
		return HaikuSize(header, available, needed);
	default:
		return B_NOT_A_MESSAGE;
	}
}

bool kit::AcceptFieldName(const uint8* name, size_t length,
						  std::unordered_set<std::string_view>* seen)
{
	if (length > kMaxFieldNameLength || std::memchr(name, 0, length))
		return false;
	return seen->emplace(reinterpret_cast<const char*>(name), length).second;
}
