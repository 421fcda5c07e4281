// Reader of the R5 flattened message, in either byte order. The checksum is
// not checked; every length is, against the declared size and the buffer.

#include "MessagePrivate.h"

#include <algorithm>
#include <bit>

using namespace kit;

namespace {

// How a known type swaps between byte orders: the width of the numbers its
// items are made of. Colors, bytes, strings and unknown types stay as they are.
size_t SwapUnit(type_code type)
{
	switch (type) {
	case B_INT16_TYPE:
	case B_UINT16_TYPE:
		return 2;
	case B_INT32_TYPE:
	case B_UINT32_TYPE:
	case B_FLOAT_TYPE:
	case B_POINT_TYPE:
	case B_RECT_TYPE:
		return 4;
	case B_INT64_TYPE:
	case B_UINT64_TYPE:
	case B_DOUBLE_TYPE:
		return 8;
	default:
		return 1;
	}
}

// Reverses each number inside the item on its own: with a unit of 4, the bytes 1 2 3 4 5 6 7 8
// become 4 3 2 1 8 7 6 5. A size that is not a whole number of units is refused.
bool SwapItem(uint8* item, size_t size, size_t unit)
{
	if (unit == 1)
		return true;
	if (size % unit != 0)
		return false;
	for (size_t i = 0; i < size; i += unit)
		std::reverse(item + i, item + i + unit);
	return true;
}

class R5Reader
{
public:
	R5Reader(const uint8* data, size_t size, bool bigEndian)
		: fIn(data, size, bigEndian), fSwap(bigEndian != (std::endian::native == std::endian::big))
	{
	}

	status_t Read(FlatMessage* message);

private:
	bool ReadLength(bool mini, uint32* value)
	{
		uint8 byte;
		if (!mini)
			return fIn.Read32(value);
		if (!fIn.Read8(&byte))
			return false;
		*value = byte;
		return true;
	}

	status_t ReadField(uint8 flags, FlatMessage* message);
	bool ReadItems(MessageField* field, const uint8* data, uint32 length, uint32 count);

	ByteReader fIn;
	bool fSwap;
	// Views into the input buffer, not copies, so that buffer must outlive the reader.
	std::unordered_set<std::string_view> fNames;
};

// Fields are added as they are read, so after an error the message may already hold its code and
// the earlier fields.
status_t R5Reader::Read(FlatMessage* message)
{
	uint32 what;
	uint8 flags;
	fIn.Skip(kR5SizeEnd);
	if (!fIn.Read32(&what) || !fIn.Read8(&flags))
		return B_BAD_DATA;
	message->what = what;
	if ((flags & kR5MessageTarget) && !fIn.Skip(kR5TargetSize))
		return B_BAD_DATA;
	if ((flags & kR5MessageReply) && !fIn.Skip(kR5ReplySize))
		return B_BAD_DATA;

	for (;;) {
		uint8 fieldFlags;
		if (!fIn.Read8(&fieldFlags))
			return B_BAD_DATA;
		// A zero flags byte ends the fields; running out of input before it is an error, and bytes
		// after it are not looked at.
		if (fieldFlags == 0)
			return B_OK;
		status_t status = ReadField(fieldFlags, message);
		if (status != B_OK)
			return status;
	}
}

status_t R5Reader::ReadField(uint8 flags, FlatMessage* message)
{
	if (!(flags & kR5FieldValid))
		return B_BAD_DATA;
	bool mini = flags & kR5FieldMini;
	uint32 type, count = 1, length;
	uint8 nameLength;
	const uint8 *name, *data;
	// The order of these reads is the stored layout. A single-item field stores no count and keeps
	// the 1 set above.
	if (!fIn.Read32(&type) || (!(flags & kR5FieldSingle) && !ReadLength(mini, &count)) ||
		!ReadLength(mini, &length) || !fIn.Read8(&nameLength) || !fIn.Bytes(nameLength, &name) ||
		!fIn.Bytes(length, &data))
		return B_BAD_DATA;
	// ReadItems divides by the count, so zero has to be refused first.
	if (count == 0 || !AcceptFieldName(name, nameLength, &fNames))
		return B_BAD_DATA;

	MessageField field;
	field.name.assign(reinterpret_cast<const char*>(name), nameLength);
	field.type = type;
	field.fixedSize = flags & kR5FieldFixed;
	if (!ReadItems(&field, data, length, count))
		return B_BAD_DATA;
	message->fields.push_back(std::move(field));
	return B_OK;
}

bool R5Reader::ReadItems(MessageField* field, const uint8* data, uint32 length, uint32 count)
{
	size_t unit = fSwap ? SwapUnit(field->type) : 1;
	if (field->fixedSize) {
		// A zero length would leave itemSize at 0, and Count() would then report no items. With 12
		// bytes and a count of 3, each item is 4 bytes.
		if (length == 0 || length % count != 0)
			return false;
		field->itemSize = length / count;
		field->bytes.assign(data, data + length);
		for (size_t at = 0; at < length; at += field->itemSize) {
			if (!SwapItem(field->bytes.data() + at, field->itemSize, unit))
				return false;
		}
		return true;
	}

	ByteReader items(data, length, fIn.BigEndian());
	for (uint32 i = 0; i < count; i++) {
		uint32 size;
		const uint8* item;
		if (!items.Read32(&size) || !items.Bytes(size, &item))
			return false;
		// The last item's padding may be left off; its content never matters.
		size_t padding = (8 - (4 + size_t(size)) % 8) % 8;
		// An item of 5 bytes and its 4-byte size fill 9, so 7 bytes of padding follow; an item of
		// 4 bytes needs none.
		items.Skip(std::min(padding, items.Remaining()));
		field->Append(item, size);
		// Swaps the field's own copy, as the input is const.
		size_t start = field->offsets.back();
		if (!SwapItem(field->bytes.data() + start, size, unit))
			return false;
	}
	return items.Remaining() == 0;
}

} // namespace

status_t kit::UnflattenR5(const uint8* data, size_t size, FlatMessage* message)
{
	// The big-endian magic starts with 'F', the little-endian one with '1'. The buffer must not be
	// empty.
	bool bigEndian = data[0] == 'F';
	return R5Reader(data, size, bigEndian).Read(message);
}
