// Flattened messages: the bytes we write, and what the reader accepts and refuses.

#include <DataIO.h>
#include <GraphicsDefs.h>
#include <Message.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using ByteVector = std::vector<uint8>;

// Builds test input field by field, with explicit widths and byte order.
struct Bytes
{
	ByteVector v;

	Bytes& u8(uint8 b)
	{
		// Every builder call returns the object, so a whole layout can be written as one chained
		// expression.
		v.push_back(b);
		return *this;
	}
	Bytes& le32(uint32 x)
	{
		// Shifting instead of copying memory gives the same bytes on any machine: 18 becomes 12 00
		// 00 00.
		for (int i = 0; i < 4; i++)
			v.push_back(uint8(x >> (8 * i)));
		return *this;
	}
	Bytes& be32(uint32 x)
	{
		for (int i = 3; i >= 0; i--)
			v.push_back(uint8(x >> (8 * i)));
		return *this;
	}
	Bytes& le16(uint16 x) { return u8(uint8(x)).u8(uint8(x >> 8)); }
	// Adds no terminator; where a format wants one, the caller appends u8(0).
	Bytes& str(const char* s) { return raw(s, std::strlen(s)); }
	Bytes& raw(const void* p, size_t n)
	{
		const uint8* b = static_cast<const uint8*>(p);
		v.insert(v.end(), b, b + n);
		return *this;
	}
	Bytes& fill(uint8 b, size_t n)
	{
		v.insert(v.end(), n, b);
		return *this;
	}
	Bytes& hex(const char* text)
	{
		// Spaces may stand between pairs but not inside one. The digits must be even in number,
		// since a single last digit would carry p past the terminator.
		for (const char* p = text; *p;) {
			if (*p == ' ') {
				p++;
				continue;
			}
			v.push_back(uint8(std::stoi(std::string(p, 2), nullptr, 16)));
			p += 2;
		}
		return *this;
	}
};

// An R5 message in little-endian order: the header around the given field
// bytes, the size filled in, the checksum left zero (readers ignore it).
ByteVector R5(const Bytes& fields, uint32 what = 0, uint8 flags = 0x01, size_t extra = 0)
{
	// The header is 17 bytes: four words and the flags byte. The extra bytes stand between it and
	// the fields, and one zero closes the message, so without fields or extra the size is 18.
	Bytes b;
	b.str("1BOF").le32(0).le32(0).le32(what).u8(flags).fill(0xee, extra);
	b.raw(fields.v.data(), fields.v.size()).u8(0);
	uint32 size = uint32(b.v.size());
	// The size sits at offset 8, after the magic and the checksum, and can be filled in only once
	// everything has been appended.
	std::memcpy(b.v.data() + 8, &size, 4);
	return b.v;
}

// The same in big-endian order, as the older big-endian machines wrote it.
ByteVector R5Big(const Bytes& fields, uint32 what = 0)
{
	// Only the header is written here; numbers inside the fields must already have been added with
	// be32.
	Bytes b;
	b.str("FOB1").be32(0).be32(uint32(17 + fields.v.size() + 1)).be32(what).u8(1);
	b.raw(fields.v.data(), fields.v.size()).u8(0);
	return b.v;
}

// An R5 message whose declared size ends before the terminating zero.
ByteVector R5Unterminated(const Bytes& fields)
{
	// Both the last byte and the declared size shrink by one, so the size still matches the buffer
	// and only the terminator is absent.
	ByteVector bytes = R5(fields);
	bytes.pop_back();
	uint32 size = uint32(bytes.size());
	std::memcpy(bytes.data() + 8, &size, 4);
	return bytes;
}

ByteVector FlattenToBytes(const BMessage& message)
{
	// The buffer is exactly FlattenedSize() long, so a size reported too small makes Flatten fail
	// here.
	ByteVector out(size_t(message.FlattenedSize()));
	EXPECT_EQ(message.Flatten(reinterpret_cast<char*>(out.data()), ssize_t(out.size())), B_OK);
	return out;
}

status_t UnflattenBytes(BMessage* message, const ByteVector& bytes)
{
	return message->Unflatten(reinterpret_cast<const char*>(bytes.data()), ssize_t(bytes.size()));
}

// What WorkedExampleMessage must flatten to: the 17-byte header, fields of 16 and 15 bytes and the
// closing zero, 49 bytes in all.
const ByteVector kWorkedExample = Bytes()
									  .hex("31424f46 01000031 31000000 00000000 01")
									  .hex("0f 43424752 04 05 636f6c6f72 33cb66ff")
									  .hex("0f 474e4f4c 04 04 6d6f6465 01000000 00")
									  .v;

BMessage WorkedExampleMessage()
{
	// Add the color before the mode: fields are written in the order they were added, and the
	// expected bytes depend on it.
	BMessage message(0);
	rgb_color color = {51, 203, 102, 255};
	message.AddData("color", B_RGB_COLOR_TYPE, &color, 4);
	message.AddInt32("mode", 1);
	return message;
}

TEST(MessageFlatten, WorkedExampleComesOutByteForByteAndBack)
{
	BMessage message = WorkedExampleMessage();
	EXPECT_EQ(message.FlattenedSize(), 49);
	EXPECT_EQ(FlattenToBytes(message), kWorkedExample);

	// Starts with a different code, so finding 0 afterwards proves that reading replaced it.
	BMessage back(99);
	ASSERT_EQ(UnflattenBytes(&back, kWorkedExample), B_OK);
	EXPECT_EQ(back.what, 0u);
	const void* data;
	ssize_t size;
	ASSERT_EQ(back.FindData("color", B_RGB_COLOR_TYPE, &data, &size), B_OK);
	ASSERT_EQ(size, 4);
	EXPECT_EQ(std::memcmp(data, "\x33\xcb\x66\xff", 4), 0);
	int32 mode = 0;
	EXPECT_EQ(back.FindInt32("mode", &mode), B_OK);
	EXPECT_EQ(mode, 1);
}

TEST(MessageFlatten, EmptyMessageIsEighteenBytes)
{
	// The sum takes the stored bytes as big-endian words, which is why a size of 18 enters as
	// 0x12000000. The total is 0x76636262, itself stored little-endian.
	BMessage message('abcd');
	// Checksum: 0x12000000 (size) + 0x64636261 (what, as stored) + 0x01 (flags).
	ByteVector expected = Bytes().str("1BOF").le32(0x76636262).le32(18).le32('abcd').hex("01 00").v;
	EXPECT_EQ(FlattenToBytes(message), expected);
}

// What we write, we read back to the same bytes: large fields leave the
// one-byte form, variable items are padded, nested messages survive.
TEST(MessageFlatten, RoundTripKeepsEveryFieldAndItsOrder)
{
	BMessage inner('innr');
	inner.AddString("name", "inner");
	BMessage message('rich');
	// 300 items make 1200 bytes of data, so neither the count nor the size fits in one byte.
	for (int32 i = 0; i < 300; i++)
		message.AddInt32("many", i);
	message.AddString("text", "a");
	message.AddString("text", "seven..");
	message.AddString("text", std::string(300, 'x').c_str());
	// The false marks the items as variable in size, so even a single blob is stored with a length
	// in front.
	message.AddData("blob", B_RAW_TYPE, "\x01\x02\x03", 3, false);
	message.AddPoint("where", BPoint(1.5f, -2));
	message.AddMessage("inner", &inner);

	ByteVector flat = FlattenToBytes(message);
	BMessage back;
	ASSERT_EQ(UnflattenBytes(&back, flat), B_OK);
	// Equal bytes cover all fields at once; the lookups below make sure the values can also be
	// read.
	EXPECT_EQ(FlattenToBytes(back), flat);
	EXPECT_EQ(back.what, uint32('rich'));

	int32 count = 0;
	const char* name = nullptr;
	// Index 0 with any type asks for the first field, which shows that "many" kept its place.
	ASSERT_EQ(back.GetInfo(B_ANY_TYPE, 0, &name, nullptr, &count), B_OK);
	EXPECT_STREQ(name, "many");
	EXPECT_EQ(count, 300);
	int32 last = 0;
	EXPECT_EQ(back.FindInt32("many", 299, &last), B_OK);
	EXPECT_EQ(last, 299);
	BMessage innerBack;
	ASSERT_EQ(back.FindMessage("inner", &innerBack), B_OK);
	const char* innerName = nullptr;
	EXPECT_EQ(innerBack.FindString("name", &innerName), B_OK);
	EXPECT_STREQ(innerName, "inner");
}

TEST(MessageFlatten, VariableItemsArePaddedWithZeros)
{
	BMessage message;
	// The item takes 8 bytes: a four-byte length of 3, "hi" with its NUL, and one zero of padding.
	message.AddString("s", "hi");
	ByteVector expected =
		R5(Bytes().hex("0b").le32(B_STRING_TYPE).u8(8).u8(1).str("s").le32(3).hex("686900 00"));
	// R5 leaves the checksum zero, so it is copied from the real output. This test therefore says
	// nothing about checksums; the empty message above covers them.
	std::memcpy(expected.data() + 4, FlattenToBytes(message).data() + 4, 4); // checksum
	EXPECT_EQ(FlattenToBytes(message), expected);
}

// The newer format: header, field headers, then the data area.
ByteVector Haiku(const std::vector<ByteVector>& fieldHeaders, const Bytes& area,
				 uint32 hashSize = 5)
{
	// The fixed part is 68 bytes: 36 up to the first fill's end, three counts, and a 20-byte hash
	// table with room for five entries. Another hashSize changes only the number announced, not
	// the table's length.
	Bytes b;
	b.str("HMF1").le32('hkmg').le32(1).fill(0xff, 24);
	b.le32(uint32(area.v.size())).le32(uint32(fieldHeaders.size())).le32(hashSize);
	b.fill(0xff, 20);
	for (const ByteVector& h : fieldHeaders)
		b.raw(h.data(), h.size());
	// Field offsets count from here, the start of the data area, not from the start of the
	// message.
	b.raw(area.v.data(), area.v.size());
	return b.v;
}

ByteVector HaikuField(uint16 flags, uint16 nameLength, uint32 type, uint32 count, uint32 dataSize,
					  uint32 offset)
{
	// One field header is 24 bytes. The name length includes the NUL, so "mode" needs 5, and the
	// data size of a variable field includes the length in front of each item.
	return Bytes()
		.le16(flags)
		.le16(nameLength)
		.le32(type)
		.le32(count)
		.le32(dataSize)
		.le32(offset)
		.le32(0xffffffff)
		.v;
}

// "mode" with its NUL and number fills bytes 0 to 8, so "s" begins at offset 9. After its two name
// bytes come 4 + 3 and 4 + 1 bytes of items, the 12 its header gives.
const Bytes kHaikuArea =
	Bytes().str("mode").u8(0).le32(1).str("s").u8(0).le32(3).str("hi").u8(0).le32(1).u8(0);

// Must stay below kHaikuArea: constants in one file are initialized from top to bottom, and this
// one copies the area's bytes.
const ByteVector kHaikuSample =
	Haiku({HaikuField(3, 5, B_INT32_TYPE, 1, 4, 0), HaikuField(1, 2, B_STRING_TYPE, 2, 12, 9)},
		  kHaikuArea);

BMessage Expected(uint32 what, void (*fill)(BMessage&))
{
	// Lets a table row build its message in place; a lambda passed as fill may capture nothing, or
	// it would not convert to a function pointer.
	BMessage m(what);
	fill(m);
	return m;
}

struct ReaderCase
{
	const char* description;
	ByteVector input;
	BMessage expected;
};

// A few accepted inputs, each compared with the message it must give.
TEST(MessageFlatten, ReaderAcceptsEveryLayoutItShould)
{
	// The inputs show the bits of a field's first byte: 0x01 valid, 0x02 one-byte counts and sizes
	// instead of four-byte ones, 0x04 items of fixed size, 0x08 a single item, with the count left
	// out. So 0x0f is one small fixed item and 0x03 several small variable ones.
	const ReaderCase cases[] = {
		{"mini field with two fixed items",
		 R5(Bytes().hex("07").le32(B_INT32_TYPE).u8(2).u8(8).u8(1).str("n").le32(1).le32(2),
			'abcd'),
		 Expected('abcd',
				  [](BMessage& m) {
					  m.AddInt32("n", 1);
					  m.AddInt32("n", 2);
				  })},
		{"single item in the four-byte form",
		 R5(Bytes().hex("0d").le32(B_INT32_TYPE).le32(4).u8(1).str("v").le32(42)),
		 Expected(0, [](BMessage& m) { m.AddInt32("v", 42); })},
		{"variable items with arbitrary padding, last one unpadded",
		 R5(Bytes()
				.hex("03")
				.le32(B_STRING_TYPE)
				.u8(2)
				.u8(13)
				.u8(1)
				.str("s")
				.le32(3)
				.hex("616200 aa")
				.le32(1)
				.hex("00")),
		 Expected(0,
				  [](BMessage& m) {
					  // The 13 data bytes are 4 + 3 for "ab", one padding byte that need not be
					  // zero, then 4 + 1 for the empty string.
					  m.AddString("s", "ab");
					  m.AddString("s", "");
				  })},
		{"target and reply bytes after the header are skipped",
		 R5(Bytes().hex("0d").le32(B_INT32_TYPE).le32(4).u8(1).str("v").le32(7), 'repl', 0x07, 20),
		 Expected('repl', [](BMessage& m) { m.AddInt32("v", 7); })},
		{"big-endian: numbers swapped, colors not",
		 R5Big(Bytes()
				   .hex("0f")
				   .be32(B_RGB_COLOR_TYPE)
				   .u8(4)
				   .u8(5)
				   .str("color")
				   .hex("33cb66ff")
				   .hex("0f")
				   .be32(B_INT32_TYPE)
				   .u8(4)
				   .u8(4)
				   .str("mode")
				   .be32(1)
				   .hex("0f")
				   .be32(B_POINT_TYPE)
				   .u8(8)
				   .u8(5)
				   .str("where")
				   .be32(0x3fc00000)
				   .be32(0xc0000000),
			   'bige'),
		 Expected('bige',
				  [](BMessage& m) {
					  // A color is four separate bytes, so it reads the same in either byte order.
					  rgb_color c = {51, 203, 102, 255};
					  m.AddData("color", B_RGB_COLOR_TYPE, &c, 4);
					  m.AddInt32("mode", 1);
					  // As single-precision floats, 0x3fc00000 is 1.5 and 0xc0000000 is -2.
					  m.AddPoint("where", BPoint(1.5f, -2));
				  })},
		{"newer format with fixed and variable fields", kHaikuSample,
		 Expected('hkmg',
				  [](BMessage& m) {
					  m.AddInt32("mode", 1);
					  m.AddString("s", "hi");
					  m.AddString("s", "");
				  })},
		{"newer format, the longest name the older one can carry",
		 Haiku({HaikuField(3, 256, B_INT32_TYPE, 1, 4, 0)}, Bytes().fill('n', 255).u8(0).le32(1)),
		 Expected('hkmg', [](BMessage& m) { m.AddInt32(std::string(255, 'n').c_str(), 1); })},
	};
	for (const ReaderCase& c : cases) {
		SCOPED_TRACE(c.description);
		BMessage read;
		ASSERT_EQ(UnflattenBytes(&read, c.input), B_OK);
		// Both sides are written out again before comparing, so differences in the input's layout
		// drop out and only code, fields, values and order count.
		EXPECT_EQ(FlattenToBytes(read), FlattenToBytes(c.expected));
	}
}

struct RejectCase
{
	const char* description;
	ByteVector input;
};

ByteVector Truncated(ByteVector bytes, size_t size)
{
	// Works on a copy, so the shared samples stay whole; the declared size inside the bytes is
	// left as it was.
	bytes.resize(size);
	return bytes;
}

ByteVector WithByte(ByteVector bytes, size_t at, uint8 value)
{
	// Offset 8 is the low byte of the declared size: 50 is one more than the example's 49 bytes,
	// and 17 is one below the smallest message.
	bytes[at] = value;
	return bytes;
}

TEST(MessageFlatten, ReaderRefusesBrokenInputAndLeavesTheMessageEmpty)
{
	// A correct field by itself; it becomes wrong only by being repeated or by losing the
	// message's terminator.
	const Bytes one = Bytes().hex("0f").le32(B_INT32_TYPE).u8(4).u8(1).str("a").le32(1);
	// Keep a new case to one broken rule, or the refusal no longer shows which check works. The
	// name limit comes from the older format's one-byte length: 255 letters plus NUL, announced as
	// 256, are accepted above, while 257 is refused here.
	const RejectCase cases[] = {
		{"no magic", Bytes().str("1BOX").fill(0, 20).v},
		{"shorter than a magic", Bytes().str("1B").v},
		{"declared size past the buffer", WithByte(kWorkedExample, 8, 50)},
		{"declared size below a header", WithByte(kWorkedExample, 8, 17)},
		{"field data running past the end",
		 R5(Bytes().hex("0b").le32(B_RAW_TYPE).u8(200).u8(1).str("x").le32(0))},
		{"name running past the end", R5(Bytes().hex("0f").le32(B_INT32_TYPE).u8(4).u8(90))},
		{"field without its valid bit",
		 R5(Bytes().hex("0e").le32(B_INT32_TYPE).u8(4).u8(1).str("a").le32(1))},
		{"count of zero",
		 R5(Bytes().hex("07").le32(B_INT32_TYPE).u8(0).u8(4).u8(1).str("a").le32(1))},
		{"fixed data not a multiple of the count",
		 R5(Bytes().hex("07").le32(B_INT32_TYPE).u8(2).u8(7).u8(1).str("a").fill(0, 7))},
		{"variable item longer than its field",
		 R5(Bytes().hex("0b").le32(B_STRING_TYPE).u8(8).u8(1).str("s").le32(9).fill(0, 4))},
		{"bytes left over after the items",
		 R5(Bytes().hex("0b").le32(B_STRING_TYPE).u8(16).u8(1).str("s").le32(1).fill(0, 12))},
		{"repeated field name", R5(Bytes(one).raw(one.v.data(), one.v.size()))},
		{"name with a NUL inside",
		 R5(Bytes().hex("0f").le32(B_INT32_TYPE).u8(4).u8(2).hex("6100").le32(1))},
		{"no terminator inside the declared size", R5Unterminated(one)},
		{"big-endian number of an odd size",
		 R5Big(Bytes().hex("0f").be32(B_INT32_TYPE).u8(3).u8(1).str("a").fill(0, 3))},
		{"newer format, hash table of another size",
		 Haiku({HaikuField(3, 5, B_INT32_TYPE, 1, 4, 0)}, Bytes().str("mode").u8(0).le32(1), 6)},
		{"newer format, items past the data area",
		 Haiku({HaikuField(3, 5, B_INT32_TYPE, 1, 8, 0)}, Bytes().str("mode").u8(0).le32(1))},
		{"newer format, offset past the data area",
		 Haiku({HaikuField(3, 5, B_INT32_TYPE, 1, 4, 0xfffffff0)},
			   Bytes().str("mode").u8(0).le32(1))},
		{"newer format, name without its NUL",
		 Haiku({HaikuField(3, 4, B_INT32_TYPE, 1, 4, 0)}, Bytes().str("mode").le32(1))},
		{"newer format, variable items not filling the field",
		 Haiku({HaikuField(1, 2, B_STRING_TYPE, 1, 8, 0)},
			   Bytes().str("s").u8(0).le32(1).u8(0).fill(0, 3))},
		{"newer format, name longer than the older format can carry",
		 Haiku({HaikuField(3, 257, B_INT32_TYPE, 1, 4, 0)}, Bytes().fill('n', 256).u8(0).le32(1))},
		{"newer format, the same name twice",
		 Haiku({HaikuField(3, 2, B_INT32_TYPE, 1, 4, 0), HaikuField(3, 2, B_INT32_TYPE, 1, 4, 6)},
			   Bytes().str("a").u8(0).le32(1).str("a").u8(0).le32(2))},
	};
	for (const RejectCase& c : cases) {
		SCOPED_TRACE(c.description);
		// Starts with two fields, so being empty afterwards proves that a failed read clears old
		// content instead of leaving it.
		BMessage read = WorkedExampleMessage();
		EXPECT_NE(UnflattenBytes(&read, c.input), B_OK);
		EXPECT_TRUE(read.IsEmpty());
	}
}

TEST(MessageFlatten, EveryTruncationIsRefused)
{
	// Covers every shorter length from zero up, 49 for the first sample and 139 for the second, so
	// a cut falls inside each header, name, length and value.
	for (const ByteVector* sample : {&kWorkedExample, &kHaikuSample}) {
		for (size_t size = 0; size < sample->size(); size++) {
			SCOPED_TRACE(size);
			BMessage read;
			EXPECT_NE(UnflattenBytes(&read, Truncated(*sample, size)), B_OK);
			EXPECT_TRUE(read.IsEmpty());
		}
	}
}

// Hands out or takes in at most a few bytes per call, then fails or ends.
class TrickleIO : public BDataIO
{
public:
	// The limit and the failure code concern writing only; reading simply ends when the data does.
	TrickleIO(ByteVector data, size_t step, size_t limit = SIZE_MAX, status_t failure = B_OK)
		: fData(std::move(data)), fStep(step), fLimit(limit), fFailure(failure)
	{
	}

	ssize_t Read(void* buffer, size_t size) override
	{
		// At the end of the data the smallest of the three is 0, which tells the reader that the
		// stream is over.
		size_t n = std::min({size, fStep, fData.size() - fPos});
		std::memcpy(buffer, fData.data() + fPos, n);
		fPos += n;
		return ssize_t(n);
	}

	ssize_t Write(const void* buffer, size_t size) override
	{
		// With a step of 5 and a limit of 20, four writes succeed and the fifth returns the
		// failure code. A code of 0 then looks like a write that took nothing.
		if (fWritten.size() >= fLimit)
			return fFailure;
		size_t n = std::min({size, fStep, fLimit - fWritten.size()});
		const uint8* p = static_cast<const uint8*>(buffer);
		fWritten.insert(fWritten.end(), p, p + n);
		return ssize_t(n);
	}

	size_t Consumed() const { return fPos; }
	const ByteVector& Written() const { return fWritten; }

private:
	ByteVector fData;
	size_t fPos = 0;
	size_t fStep;
	size_t fLimit;
	status_t fFailure;
	ByteVector fWritten;
};

TEST(MessageFlatten, StreamWriteLoopsOnShortWritesAndReportsFailure)
{
	BMessage message = WorkedExampleMessage();
	// At five bytes a call the 49 bytes need at least ten writes, so one that trusts the first
	// return value would lose the rest.
	TrickleIO slow({}, 5);
	ssize_t size = 0;
	EXPECT_EQ(message.Flatten(&slow, &size), B_OK);
	EXPECT_EQ(size, 49);
	EXPECT_EQ(slow.Written(), kWorkedExample);

	// The stream's own error must come back unchanged, even though 20 bytes were already taken.
	TrickleIO full({}, 5, 20, B_DEVICE_FULL);
	EXPECT_EQ(message.Flatten(&full), B_DEVICE_FULL);
	// Zero bytes written is no error code, but trying again forever would hang, so Flatten has to
	// turn it into a failure.
	TrickleIO stuck({}, 5, 20, 0);
	EXPECT_NE(message.Flatten(&stuck), B_OK);
}

TEST(MessageFlatten, StreamReadTakesExactlyOneMessage)
{
	ByteVector two = kWorkedExample;
	two.insert(two.end(), kHaikuSample.begin(), kHaikuSample.end());
	// Three bytes per read split the magic and every number, so the reader has to gather them.
	TrickleIO in(two, 3);

	BMessage first, second;
	ASSERT_EQ(first.Unflatten(&in), B_OK);
	// Reading ahead would swallow the start of the second message, which a plain stream cannot
	// give back.
	EXPECT_EQ(in.Consumed(), kWorkedExample.size());
	EXPECT_TRUE(first.HasData("mode", B_INT32_TYPE));
	ASSERT_EQ(second.Unflatten(&in), B_OK);
	EXPECT_EQ(second.what, uint32('hkmg'));
	EXPECT_NE(second.Unflatten(&in), B_OK); // nothing left
}

TEST(MessageFlatten, StreamReadRefusesSizesTheBytesDoNotBackUp)
{
	// A header claiming 10 MiB, then a stream that ends: refused once the
	// bytes run out, having held no more than arrived.
	ByteVector claim = Bytes().str("1BOF").le32(0).le32(10 << 20).le32(0).u8(1).fill(0, 100).v;
	TrickleIO shortStream(claim, 4096);
	BMessage message;
	EXPECT_NE(message.Unflatten(&shortStream), B_OK);

	// The claimed size is the largest a signed 32-bit number holds. It has to be refused from the
	// header alone, with at most 16 bytes read and before any attempt to fetch the body.
	ByteVector huge = Bytes().str("1BOF").le32(0).le32(0x7fffffff).le32(0).u8(1).u8(0).v;
	TrickleIO hugeStream(huge, 4096);
	EXPECT_EQ(message.Unflatten(&hugeStream), B_BAD_DATA);
	EXPECT_LE(hugeStream.Consumed(), 16u);

	BMallocIO notAMessage;
	notAMessage.Write("hello, world", 12);
	// Writing left the position at the end, where a read would find nothing. From the start it
	// finds text without a known magic, which has an error code of its own.
	notAMessage.Seek(0, SEEK_SET);
	EXPECT_EQ(message.Unflatten(&notAMessage), B_NOT_A_MESSAGE);
}

} // namespace
