#ifndef KIT_MESSAGE_PRIVATE_H
#define KIT_MESSAGE_PRIVATE_H

// What the message's field store and its flattened formats share.

#include <Message.h>

#include <cstring>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace kit {

// All items of a field sit back to back in one buffer, so a message read from
// a file costs about what the file does, however small its items are.
struct MessageField
{
	std::string name;
	type_code type = 0;
	bool fixedSize = true;
	size_t itemSize = 0;		 // fixed-size fields only
	std::vector<uint8> bytes;	 // every item, back to back
	std::vector<size_t> offsets; // variable-size fields only: where each item starts

	int32 Count() const
	{
		return int32(fixedSize ? (itemSize ? bytes.size() / itemSize : 0) : offsets.size());
	}

	const uint8* Item(int32 index, size_t* size) const
	{
		if (fixedSize) {
			*size = itemSize;
			return bytes.data() + size_t(index) * itemSize;
		}
		size_t start = offsets[size_t(index)];
		size_t end = size_t(index) + 1 < offsets.size() ? offsets[size_t(index) + 1] : bytes.size();
		*size = end - start;
		return bytes.data() + start;
	}

	void Append(const void* data, size_t size)
	{
		if (!fixedSize)
			offsets.push_back(bytes.size());
		const uint8* p = static_cast<const uint8*>(data);
		bytes.insert(bytes.end(), p, p + size);
	}
};

} // namespace kit

// The message's own name for it; helpers outside the class use the base.
struct BMessage::Field : kit::MessageField
{
};

namespace kit {

// Longest name the flattened formats can carry.
constexpr size_t kMaxFieldNameLength = 255;
// The formats' first four bytes, as they appear in the file.
constexpr uint32 kR5MagicLittle = '1BOF';
constexpr uint32 kR5MagicBig = 'FOB1';
constexpr uint32 kHaikuMagic = 'HMF1';

constexpr size_t kR5SizeEnd = 12;	 // magic, checksum, size
constexpr size_t kR5HeaderSize = 17; // and what, flags
constexpr uint8 kR5MessageValid = 0x01;
constexpr uint8 kR5MessageTarget = 0x02;
constexpr uint8 kR5MessageReply = 0x04;
constexpr size_t kR5TargetSize = 4;
constexpr size_t kR5ReplySize = 16;
constexpr uint8 kR5FieldValid = 0x01;
constexpr uint8 kR5FieldMini = 0x02;
constexpr uint8 kR5FieldFixed = 0x04;
constexpr uint8 kR5FieldSingle = 0x08;

constexpr size_t kHaikuHeaderSize = 68;
constexpr size_t kHaikuFieldHeaderSize = 24;
constexpr size_t kHaikuDataSizeAt = 36; // then the field count

// No message read from outside may claim more than this.
constexpr uint32 kMaxFlattenedSize = 16 * 1024 * 1024;

// Bounds-checked reading of a flattened buffer; every Read fails rather than
// step past the end.
class ByteReader
{
public:
	ByteReader(const uint8* data, size_t size, bool bigEndian)
		: fData(data), fSize(size), fPos(0), fBigEndian(bigEndian)
	{
	}

	bool BigEndian() const { return fBigEndian; }
	size_t Position() const { return fPos; }
	size_t Remaining() const { return fSize - fPos; }

	bool Read8(uint8* value)
	{
		if (Remaining() < 1)
			return false;
		*value = fData[fPos++];
		return true;
	}

	bool Read16(uint16* value)
	{
		uint64 v;
		if (!ReadNumber(2, &v))
			return false;
		*value = uint16(v);
		return true;
	}

	bool Read32(uint32* value)
	{
		uint64 v;
		if (!ReadNumber(4, &v))
			return false;
		*value = uint32(v);
		return true;
	}

	// Hands out a view of the next size bytes.
	bool Bytes(size_t size, const uint8** bytes)
	{
		if (Remaining() < size)
			return false;
		*bytes = fData + fPos;
		fPos += size;
		return true;
	}

	bool Skip(size_t size)
	{
		const uint8* ignored;
		return Bytes(size, &ignored);
	}

private:
	bool ReadNumber(size_t width, uint64* value)
	{
		if (Remaining() < width)
			return false;
		uint64 v = 0;
		for (size_t i = 0; i < width; i++) {
			size_t shift = fBigEndian ? (width - 1 - i) * 8 : i * 8;
			v |= uint64(fData[fPos + i]) << shift;
		}
		fPos += width;
		*value = v;
		return true;
	}

	const uint8* fData;
	size_t fSize;
	size_t fPos;
	bool fBigEndian;
};

// What a reader hands back: the message's code and its fields in order.
struct FlatMessage
{
	uint32 what = 0;
	std::vector<MessageField> fields;
};

// Readers of the formats we accept, given exactly the bytes the header counts.
// Each returns B_OK with the whole message, or an error; they never read
// outside data.
status_t UnflattenR5(const uint8* data, size_t size, FlatMessage* message);
status_t UnflattenHaiku(const uint8* data, size_t size, FlatMessage* message);

// Refuses a name the flattened formats cannot carry or a C string cannot
// hold, and one seen before in the same message.
bool AcceptFieldName(const uint8* name, size_t length, std::unordered_set<std::string_view>* seen);

// How many bytes a stream must have delivered of a message that starts with
// the available bytes of header: more header, or the whole message once the
// header tells its size. Errors when the header is not one we read.
status_t FlattenedSizeFromHeader(const uint8* header, size_t available, size_t* needed);

} // namespace kit

#endif
