// The status client's messages on the wire: written in our order, read in
// either, nothing trusted before its length is checked.

#include "host/atspi/StatusWire.h"

#include <cstring>

namespace kit::atspi::wire {

namespace {

// Deep enough for any message the bus sends; a peer nesting deeper is lying.
constexpr int kMaxDepth = 16;

// Header field codes of the D-Bus protocol. ReadField steps over codes it doesn't keep.
constexpr uint8 kPathField = 1;
constexpr uint8 kInterfaceField = 2;
constexpr uint8 kMemberField = 3;
constexpr uint8 kReplySerialField = 5;
constexpr uint8 kDestinationField = 6;
constexpr uint8 kSignatureField = 8;

// Reads values in either byte order and checks the bounds before each one. fPosition never passes
// fLength, so fLength - fPosition can't wrap. Alignment counts from fData, so the data must start
// where the message's own alignment does; a body qualifies because it begins on a multiple of 8. A
// failed read may already have moved past padding, so callers give up rather than retry.
class Cursor
{
public:
	Cursor(const uint8* data, size_t length, bool bigEndian)
		: fData(data), fLength(length), fBig(bigEndian)
	{
	}

	size_t Position() const { return fPosition; }
	bool AtEnd() const { return fPosition == fLength; }

	bool Align(size_t to)
	{
		// Rounds up to a multiple of to: position 13 aligned to 8 gives 20 / 8 * 8 = 16.
		const size_t padded = (fPosition + to - 1) / to * to;
		if (padded > fLength)
			return false;
		fPosition = padded;
		return true;
	}

	bool Byte(uint8* value)
	{
		if (fPosition >= fLength)
			return false;
		*value = fData[fPosition++];
		return true;
	}

	bool Fixed(size_t size, uint64* value)
	{
		if (!Align(size) || fLength - fPosition < size)
			return false;
		uint64 v = 0;
		for (size_t i = 0; i < size; i++) {
			// Takes the most significant byte first in both orders; little-endian data is
			// therefore walked from its last byte back.
			const uint8 byte = fData[fPosition + (fBig ? i : size - 1 - i)];
			v = (v << 8) | byte;
		}
		fPosition += size;
		*value = v;
		return true;
	}

	bool U32(uint32* value)
	{
		uint64 v;
		if (!Fixed(4, &v))
			return false;
		*value = uint32(v);
		return true;
	}

	// A string's or signature's bytes and its nul, the length read as given.
	bool Text(size_t lengthSize, std::string* value)
	{
		uint64 length;
		if (lengthSize == 1) {
			uint8 byte;
			if (!Byte(&byte))
				return false;
			length = byte;
		} else if (!Fixed(4, &length)) {
			return false;
		}
		// The length excludes the nul, so equality already fails: with 5 bytes left a text may
		// have at most 4.
		if (length >= fLength - fPosition || fData[fPosition + length] != 0)
			return false;
		const char* start = reinterpret_cast<const char*>(fData + fPosition);
		// A nul inside the text is refused, since readers stopping there would see a different
		// string.
		if (memchr(start, 0, length) != nullptr)
			return false;
		value->assign(start, length);
		fPosition += length + 1;
		return true;
	}

	bool Skip(const std::string& signature, size_t* at, int depth);

private:
	bool SkipArray(const std::string& signature, size_t element, int depth);

	const uint8* fData;
	size_t fLength;
	size_t fPosition = 0;
	bool fBig;
};

// Signatures and variants start with a one-byte length and need no padding. The default covers
// strings and arrays, which start with a 32-bit length, and the 32-bit values.
size_t AlignmentOf(char type)
{
	switch (type) {
	case 'y':
	case 'g':
	case 'v':
		return 1;
	case 'n':
	case 'q':
		return 2;
	case 'x':
	case 't':
	case 'd':
	case '(':
	case '{':
		return 8;
	default:
		return 4;
	}
}

// Zero means the type has no fixed size; TypeEnd and Skip use that to tell the plain values from
// the rest.
size_t FixedSize(char type)
{
	switch (type) {
	case 'y':
		return 1;
	case 'n':
	case 'q':
		return 2;
	case 'b':
	case 'i':
	case 'u':
	case 'h':
		return 4;
	case 'x':
	case 't':
	case 'd':
		return 8;
	default:
		return 0;
	}
}

// Where the single complete type at `at` ends, or npos.
size_t TypeEnd(const std::string& signature, size_t at, int depth)
{
	if (at >= signature.size() || depth > kMaxDepth)
		return std::string::npos;
	const char type = signature[at];
	if (FixedSize(type) != 0 || type == 's' || type == 'o' || type == 'g' || type == 'v')
		return at + 1;
	// An array is its element type with a prefix, so it ends where the element does. For "a{sv}"
	// the entry starts at 1, its value ends at 4 on the closing brace, and the result is 5.
	if (type == 'a')
		return TypeEnd(signature, at + 1, depth + 1);
	if (type == '{') {
		// A dictionary key must be a basic type, and exactly one value type must follow before the
		// brace.
		const size_t key = at + 1;
		if (key >= signature.size() || (FixedSize(signature[key]) == 0 && signature[key] != 's' &&
										signature[key] != 'o' && signature[key] != 'g'))
			return std::string::npos;
		const size_t value = TypeEnd(signature, key + 1, depth + 1);
		if (value == std::string::npos || value >= signature.size() || signature[value] != '}')
			return std::string::npos;
		return value + 1;
	}
	if (type == '(') {
		size_t next = at + 1;
		// D-Bus has no empty structures.
		if (next < signature.size() && signature[next] == ')')
			return std::string::npos;
		while (next < signature.size() && signature[next] != ')') {
			next = TypeEnd(signature, next, depth + 1);
			if (next == std::string::npos)
				return next;
		}
		return next < signature.size() ? next + 1 : std::string::npos;
	}
	return std::string::npos;
}

// True for "as" but not for "ii", where the first type ends at 1 and the signature at 2.
bool SingleType(const std::string& signature)
{
	return !signature.empty() && TypeEnd(signature, 0, 0) == signature.size();
}

bool Cursor::SkipArray(const std::string& signature, size_t element, int depth)
{
	uint32 length;
	// The padding before the first element is present even in an empty array and isn't counted in
	// the length, so it has to be passed before the end is worked out.
	if (!U32(&length) || !Align(AlignmentOf(signature[element])))
		return false;
	if (length > fLength - fPosition)
		return false;
	// The length is in bytes, not elements. Each pass rereads the same element type, and the last
	// element must stop exactly at the end.
	const size_t end = fPosition + length;
	while (fPosition < end) {
		size_t at = element;
		if (!Skip(signature, &at, depth + 1))
			return false;
	}
	return fPosition == end;
}

// Steps over one value of the type at `at`, and `at` past that type.
bool Cursor::Skip(const std::string& signature, size_t* at, int depth)
{
	// Checks the type before any data is read. It also ends the recursion, because a depth above
	// kMaxDepth yields npos.
	const size_t end = TypeEnd(signature, *at, depth);
	if (end == std::string::npos)
		return false;
	const char type = signature[*at];
	if (const size_t size = FixedSize(type); size != 0) {
		uint64 value;
		// A boolean takes four bytes on the wire, but just 0 and 1 are valid.
		if (!Fixed(size, &value) || (type == 'b' && value > 1))
			return false;
	} else if (type == 's' || type == 'o' || type == 'g') {
		std::string text;
		if (!Text(type == 'g' ? 1 : 4, &text))
			return false;
	} else if (type == 'v') {
		std::string inner;
		size_t innerAt = 0;
		// A variant brings its own signature in the data, so its nesting is unknown until here;
		// passing depth on bounds variants within variants.
		if (!Text(1, &inner) || !SingleType(inner) || !Skip(inner, &innerAt, depth + 1))
			return false;
	} else if (type == 'a') {
		if (!SkipArray(signature, *at + 1, depth))
			return false;
	} else {
		// Structures and dictionary entries both start on a multiple of 8, and end - 1 is their
		// closing bracket.
		if (!Align(8))
			return false;
		for (size_t next = *at + 1; next < end - 1;) {
			if (!Skip(signature, &next, depth + 1))
				return false;
		}
	}
	*at = end;
	return true;
}

// One header field, kept when it is one of ours and of the type it must be.
bool ReadField(Cursor& cursor, Message* message)
{
	uint8 code;
	std::string type;
	if (!cursor.Align(8) || !cursor.Byte(&code) || !cursor.Text(1, &type) || !SingleType(type))
		return false;
	struct Known
	{
		uint8 code;
		const char* type;
		std::string Message::*text;
	};
	// The text fields worth keeping, each with the one type it may have. A known code with another
	// type fails the message.
	static const Known kKnown[] = {
		{kPathField, "o", &Message::path},
		{kInterfaceField, "s", &Message::interface},
		{kMemberField, "s", &Message::member},
		{kSignatureField, "g", &Message::signature},
	};
	for (const Known& known : kKnown) {
		if (code != known.code)
			continue;
		return type == known.type && cursor.Text(type == "g" ? 1 : 4, &(message->*known.text));
	}
	if (code == kReplySerialField)
		return type == "u" && cursor.U32(&message->replySerial);
	// An unknown field is still checked and stepped over, so that the next one is found. Its depth
	// starts at 1 because the value already sits in a variant.
	size_t at = 0;
	return cursor.Skip(type, &at, 1);
}

// Builds a message in little-endian order. Padding is counted from the start of fBytes, so one
// Writer must hold the whole message from its first byte.
class Writer
{
public:
	void Align(size_t to)
	{
		while (fBytes.size() % to != 0)
			fBytes.push_back(0);
	}
	void Byte(uint8 value) { fBytes.push_back(value); }
	void U32(uint32 value)
	{
		Align(4);
		for (int i = 0; i < 4; i++)
			fBytes.push_back(uint8(value >> (8 * i)));
	}
	// A signature has a one-byte length, other texts an aligned 32-bit one; neither length counts
	// the closing nul.
	void Text(const std::string& value, bool signature)
	{
		if (signature)
			Byte(uint8(value.size()));
		else
			U32(uint32(value.size()));
		fBytes.insert(fBytes.end(), value.begin(), value.end());
		fBytes.push_back(0);
	}
	void Field(uint8 code, const char* type, const std::string& value)
	{
		Align(8);
		Byte(code);
		Text(type, true);
		Text(value, type[0] == 'g');
	}
	// Fills in a length that wasn't known when its place was written; the four bytes must already
	// exist.
	void Set32(size_t at, uint32 value)
	{
		for (int i = 0; i < 4; i++)
			fBytes[at + i] = uint8(value >> (8 * i));
	}
	std::vector<uint8>& Bytes() { return fBytes; }

private:
	std::vector<uint8> fBytes;
};

} // namespace

std::vector<uint8> MethodCall(uint32 serial, const char* destination, const char* path,
							  const char* interface, const char* member,
							  const std::vector<std::string>& strings)
{
	Writer w;
	// Byte order, message type, flags and protocol version. Zero flags leave the reply expected,
	// which Call waits for.
	for (uint8 byte : {uint8('l'), uint8(kMethodCall), uint8(0), uint8(1)})
		w.Byte(byte);
	w.U32(0); // the body's length, below
	w.U32(serial);
	w.U32(0); // the fields' length, below
	w.Field(kPathField, "o", path);
	w.Field(kInterfaceField, "s", interface);
	w.Field(kMemberField, "s", member);
	w.Field(kDestinationField, "s", destination);
	// A call without arguments has no signature field, which means an empty body.
	if (!strings.empty())
		w.Field(kSignatureField, "g", std::string(strings.size(), 's'));
	// Set before the padding is added, because the fields' length excludes it. Offset 12 is the
	// third number of the 16-byte fixed header.
	w.Set32(12, uint32(w.Bytes().size() - 16));
	w.Align(8);
	const size_t body = w.Bytes().size();
	for (const std::string& value : strings)
		w.Text(value, false);
	// The strings "org.a11y.Status" and "IsEnabled" give 4 + 15 + 1 = 20 bytes and then 4 + 9 + 1
	// = 14, so 34 goes to offset 4.
	w.Set32(4, uint32(w.Bytes().size() - body));
	return std::move(w.Bytes());
}

ssize_t MessageSize(const uint8* data, size_t length)
{
	if (length < 16)
		return 0;
	if ((data[0] != 'l' && data[0] != 'B') || data[1] < kMethodCall || data[1] > kSignal ||
		data[3] != 1)
		return -1;
	// Twelve bytes hold exactly these three numbers, so the reads can't fail and their results
	// aren't checked.
	Cursor cursor(data + 4, 12, data[0] == 'B');
	uint32 body, serial, fields;
	cursor.U32(&body);
	cursor.U32(&serial);
	cursor.U32(&fields);
	// Both lengths are capped before they are added, which keeps the sum from overflowing. Serial
	// 0 is invalid in D-Bus.
	if (serial == 0 || body > kMaxMessage || fields > kMaxMessage)
		return -1;
	// The header is padded to a multiple of 8 before the body: 109 bytes of fields make 125,
	// rounded up to 128.
	const size_t total = (16 + size_t(fields) + 7) / 8 * 8 + body;
	return total > kMaxMessage ? -1 : ssize_t(total);
}

bool ParseMessage(const uint8* data, size_t length, Message* message)
{
	// Also ensures that the 16 fixed bytes are there before they are read below.
	const ssize_t size = MessageSize(data, length);
	if (size <= 0 || size != ssize_t(length))
		return false;
	*message = Message();
	message->bigEndian = data[0] == 'B';
	message->type = data[1];
	Cursor cursor(data, length, message->bigEndian);
	uint32 bodyLength, fieldsLength;
	uint8 skipped;
	for (int i = 0; i < 4; i++)
		cursor.Byte(&skipped);
	if (!cursor.U32(&bodyLength) || !cursor.U32(&message->serial) || !cursor.U32(&fieldsLength))
		return false;
	const size_t fieldsEnd = cursor.Position() + fieldsLength;
	while (cursor.Position() < fieldsEnd) {
		// A field that runs past the declared end would be taking bytes from the padding or the
		// body.
		if (!ReadField(cursor, message) || cursor.Position() > fieldsEnd)
			return false;
	}
	if (!cursor.Align(8) || length - cursor.Position() != bodyLength)
		return false;
	// An answer without the serial it replies to couldn't be matched to a call.
	if ((message->type == kMethodReturn || message->type == kError) && message->replySerial == 0)
		return false;
	if (message->type == kSignal &&
		(message->path.empty() || message->interface.empty() || message->member.empty()))
		return false;
	// The body is copied out, so the message stays valid after Receive erases the bytes from its
	// buffer.
	message->body.assign(data + cursor.Position(), data + length);
	// The body must hold exactly what the signature says.
	Cursor body(message->body.data(), message->body.size(), message->bigEndian);
	for (size_t at = 0; at < message->signature.size();) {
		if (!body.Skip(message->signature, &at, 0))
			return false;
	}
	// Bytes left over fail the message, and so does a body without a signature.
	return body.AtEnd();
}

// Expects a message that ParseMessage accepted. The signature must be exactly "s"; a body with
// further values is refused.
bool BodyString(const Message& message, std::string* value)
{
	if (message.signature != "s")
		return false;
	Cursor body(message.body.data(), message.body.size(), message.bigEndian);
	return body.Text(4, value);
}

bool BodyBoolInVariant(const Message& message, bool* value)
{
	if (message.signature != "v")
		return false;
	Cursor body(message.body.data(), message.body.size(), message.bigEndian);
	std::string type;
	uint32 v;
	// The inner signature takes three bytes (length 1, the letter, a nul), so U32 skips one byte
	// of padding and reads the value at offset 4.
	if (!body.Text(1, &type) || type != "b" || !body.U32(&v) || v > 1)
		return false;
	*value = v != 0;
	return true;
}

} // namespace kit::atspi::wire
