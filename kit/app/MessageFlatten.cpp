// BMessage flattening: always the R5 layout in host byte order; and the
// entry points of unflattening, which pick a reader by the magic bytes.

#include "MessagePrivate.h"

#include <bit>

namespace {

using namespace kit;

constexpr uint32 kR5Magic = 'FOB1'; // written in host order

size_t Pad8(size_t size)
{
	// Rounds up to a multiple of 8: 8 stays 8, and 9 becomes 16.
	return (size + 7) & ~size_t(7);
}

// Bytes of a field's data section: fixed items back to back, variable items
// each as a size word and bytes, padded to 8.
size_t DataLength(const kit::MessageField& field)
{
	if (field.fixedSize)
		return field.bytes.size();
	size_t length = 0;
	for (int32 i = 0; i < field.Count(); i++) {
		size_t size;
		field.Item(i, &size);
		// The size word counts towards the padding. A 4-byte item fills 4 + 4 = 8 bytes and needs
		// none; a 5-byte item makes 9 and takes 16.
		length += Pad8(4 + size);
	}
	return length;
}

// Decides whether count and data length are written as one byte each or as four. Both must fit, as
// one flag covers the two; 255 still does, 256 does not.
bool IsMini(const kit::MessageField& field, size_t dataLength)
{
	return field.Count() <= 255 && dataLength <= 255;
}

size_t FieldSize(const kit::MessageField& field)
{
	size_t dataLength = DataLength(field);
	size_t width = IsMini(field, dataLength) ? 1 : 4;
	size_t countSize = field.Count() == 1 ? 0 : width;
	// Flags, type, count if it is not 1, data length, name length, name and data, just as
	// WriteField puts them out; the two must change together. One int32 named "x" takes 1 + 4 + 0
	// + 1 + 1 + 1 + 4 = 12 bytes.
	return 1 + 4 + countSize + width + 1 + field.name.size() + dataLength;
}

// Appends to a buffer it does not own and does not check the end: the caller must provide room
// first, as Flatten does by comparing with FlattenedSize.
class Writer
{
public:
	explicit Writer(uint8* out) : fOut(out), fPos(0) {}

	size_t Position() const { return fPos; }

	void Put8(uint8 value) { fOut[fPos++] = value; }

	void Put32(uint32 value)
	{
		// Host order, as the magic tells the reader.
		uint8 bytes[4];
		std::memcpy(bytes, &value, 4);
		Put(bytes, 4);
	}

	void Put(const void* data, size_t size)
	{
		// Empty data may come with a null pointer, which memcpy must not be given even for zero
		// bytes.
		if (size)
			std::memcpy(fOut + fPos, data, size);
		fPos += size;
	}

	void Zeros(size_t count)
	{
		std::memset(fOut + fPos, 0, count);
		fPos += count;
	}

private:
	uint8* fOut;
	size_t fPos;
};

void WriteField(Writer& out, const kit::MessageField& field)
{
	size_t dataLength = DataLength(field);
	bool mini = IsMini(field, dataLength);
	int32 count = field.Count();
	uint8 flags = kR5FieldValid;
	if (mini)
		flags |= kR5FieldMini;
	if (field.fixedSize)
		flags |= kR5FieldFixed;
	if (count == 1)
		flags |= kR5FieldSingle;

	out.Put8(flags);
	out.Put32(field.type);
	auto putLength = [&](size_t value) {
		if (mini)
			out.Put8(uint8(value));
		else
			out.Put32(uint32(value));
	};
	// A single item is marked by its flag and has no count; a field without items does write its
	// count of 0.
	if (count != 1)
		putLength(size_t(count));
	putLength(dataLength);
	out.Put8(uint8(field.name.size()));
	out.Put(field.name.data(), field.name.size());

	if (field.fixedSize) {
		out.Put(field.bytes.data(), field.bytes.size());
		return;
	}
	for (int32 i = 0; i < count; i++) {
		size_t size;
		const uint8* item = field.Item(i, &size);
		out.Put32(uint32(size));
		out.Put(item, size);
		out.Zeros(Pad8(4 + size) - (4 + size));
	}
}

// Over the size, what and flags: whole groups of four read big-endian, then
// the leftover bytes folded in one by one.
uint32 Checksum(const uint8* bytes, size_t size)
{
	uint32 sum = 0;
	size_t i = 0;
	for (; i + 4 <= size; i += 4)
		sum += uint32(bytes[i]) << 24 | uint32(bytes[i + 1]) << 16 | uint32(bytes[i + 2]) << 8 |
			   bytes[i + 3];
	uint32 rest = 0;
	for (; i < size; i++)
		rest = (rest << 8) + bytes[i];
	return sum + rest;
}

// Reads in one fixed order on every host, so a magic written little-endian and one written
// big-endian give different values, which is how Unflatten can accept both.
uint32 ReadMagic(const uint8* bytes)
{
	return uint32(bytes[0]) << 24 | uint32(bytes[1]) << 16 | uint32(bytes[2]) << 8 | bytes[3];
}

} // namespace

ssize_t BMessage::FlattenedSize() const
{
	// The extra byte is the zero that Flatten writes after the last field, where another field's
	// flags would stand.
	size_t size = kR5HeaderSize + 1;
	for (const auto& field : fFields)
		size += FieldSize(*field);
	return ssize_t(size);
}

status_t BMessage::Flatten(char* buffer, ssize_t size) const
{
	ssize_t needed = FlattenedSize();
	if (!buffer || size < needed)
		return B_BAD_VALUE;
	// The total is stored in a 32-bit word of the header.
	if (needed > ssize_t(INT32_MAX))
		return B_NO_MEMORY;

	uint8* out = reinterpret_cast<uint8*>(buffer);
	Writer writer(out);
	writer.Put32(kR5Magic);
	writer.Put32(0); // checksum, filled in below
	writer.Put32(uint32(needed));
	writer.Put32(what);
	writer.Put8(kR5MessageValid);
	for (const auto& field : fFields)
		WriteField(writer, *field);
	writer.Put8(0);

	// Has to come after the size, code and flags are written, as it covers them; it starts at byte
	// 8 to leave out the magic and the checksum itself.
	uint32 checksum = Checksum(out + 8, kR5HeaderSize - 8);
	std::memcpy(out + 4, &checksum, 4);
	return B_OK;
}

status_t BMessage::Flatten(BDataIO* stream, ssize_t* size) const
{
	if (!stream)
		return B_BAD_VALUE;
	std::vector<char> flat(static_cast<size_t>(FlattenedSize()));
	status_t status = Flatten(flat.data(), ssize_t(flat.size()));
	if (status != B_OK)
		return status;

	size_t written = 0;
	while (written < flat.size()) {
		ssize_t result = stream->Write(flat.data() + written, flat.size() - written);
		if (result < 0)
			return status_t(result);
		// A stream that accepts nothing would keep this loop going forever; short writes are fine
		// and continue where they stopped.
		if (result == 0)
			return B_IO_ERROR;
		written += size_t(result);
	}
	if (size)
		*size = ssize_t(flat.size());
	return B_OK;
}

status_t BMessage::Unflatten(const char* flatBuffer, ssize_t size)
{
	MakeEmpty();
	if (!flatBuffer || size < 4)
		return B_BAD_VALUE;

	const uint8* data = reinterpret_cast<const uint8*>(flatBuffer);
	const uint32 magic = ReadMagic(data);
	if (magic != kR5MagicLittle && magic != kR5MagicBig && magic != kHaikuMagic)
		return B_NOT_A_MESSAGE;
	size_t total;
	status_t status = kit::FlattenedSizeFromHeader(data, size_t(size), &total);
	if (status != B_OK)
		return status;
	// The header claims more bytes than were given. Fewer is allowed: the readers get `total`, so
	// what follows the message is ignored.
	if (total > size_t(size))
		return B_BAD_DATA;

	// Read into a separate result, so that an error halfway leaves no partial set of fields in
	// this message.
	kit::FlatMessage result;
	status = magic == kHaikuMagic ? kit::UnflattenHaiku(data, total, &result)
								  : kit::UnflattenR5(data, total, &result);
	if (status != B_OK)
		return status;

	what = result.what;
	fFields.reserve(result.fields.size());
	for (kit::MessageField& read : result.fields) {
		auto field = std::make_unique<Field>();
		static_cast<kit::MessageField&>(*field) = std::move(read);
		fFields.push_back(std::move(field));
	}
	return B_OK;
}

status_t BMessage::Unflatten(BDataIO* stream)
{
	MakeEmpty();
	if (!stream)
		return B_BAD_VALUE;

	// Read only as far as the header vouches for, and grow the buffer as the
	// bytes arrive, so a lying size costs nothing and nothing past the
	// message is consumed.
	std::vector<uint8> buffer;
	// Four bytes are enough to hold the magic. From then on FlattenedSizeFromHeader names the size
	// to reach, and the loop ends once the buffer has it.
	size_t needed = 4;
	for (;;) {
		while (buffer.size() < needed) {
			size_t chunk = std::min<size_t>(needed - buffer.size(), 64 * 1024);
			size_t start = buffer.size();
			buffer.resize(start + chunk);
			ssize_t got = stream->Read(buffer.data() + start, chunk);
			if (got < 0)
				return status_t(got);
			if (got == 0)
				return B_BAD_DATA;
			// A short read must be trimmed, or the zeros from the resize would pass for bytes of
			// the message.
			buffer.resize(start + size_t(got));
		}
		size_t next;
		status_t status = kit::FlattenedSizeFromHeader(buffer.data(), buffer.size(), &next);
		if (status != B_OK)
			return status;
		if (next <= buffer.size())
			break;
		needed = next;
	}
	return Unflatten(reinterpret_cast<const char*>(buffer.data()), ssize_t(buffer.size()));
}
