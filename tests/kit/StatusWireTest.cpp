/*
 * Exercises the D-Bus message reader on messages assembled byte by byte, so that the expected
 * layout does not come from the code under test, and reads back what MethodCall writes. Bytes lays
 * out values in one byte order, Build puts fields and body behind the fixed header, and Reply does
 * so for method returns. Parses keeps the order a reader follows: MessageSize first, then
 * ParseMessage once the size found is that of the whole buffer. The later tests cut or damage such
 * messages and expect them not to parse.
 */
#include "host/atspi/StatusWire.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kit::atspi::wire;

namespace {

// Messages as a bus would send them, in either byte order, built by hand.
class Bytes
{
public:
	explicit Bytes(bool big) : fBig(big) {}

	// Padding counts from the start of this buffer. A body built apart is therefore laid out
	// correctly only because Build appends it at a multiple of 8.
	Bytes& Align(size_t to)
	{
		while (fData.size() % to != 0)
			fData.push_back(0);
		return *this;
	}
	Bytes& U8(uint8 value)
	{
		fData.push_back(value);
		return *this;
	}
	Bytes& U32(uint32 value)
	{
		Align(4);
		for (int i = 0; i < 4; i++)
			fData.push_back(uint8(value >> (fBig ? 24 - 8 * i : 8 * i)));
		return *this;
	}
	// The length leaves out the closing nul: "abc" takes 4 + 3 + 1 bytes. A signature differs in
	// having a one-byte length and no alignment.
	Bytes& Str(const std::string& value)
	{
		U32(uint32(value.size()));
		fData.insert(fData.end(), value.begin(), value.end());
		return U8(0);
	}
	Bytes& Sig(const std::string& value)
	{
		U8(uint8(value.size()));
		fData.insert(fData.end(), value.begin(), value.end());
		return U8(0);
	}
	Bytes& Append(const std::vector<uint8>& more)
	{
		fData.insert(fData.end(), more.begin(), more.end());
		return *this;
	}
	// Overwrites four bytes in place without aligning, so they must already exist at that offset.
	void Patch(size_t at, uint32 value)
	{
		for (int i = 0; i < 4; i++)
			fData[at + i] = uint8(value >> (fBig ? 24 - 8 * i : 8 * i));
	}
	size_t Size() const { return fData.size(); }
	std::vector<uint8>& Data() { return fData; }

private:
	bool fBig;
	std::vector<uint8> fData;
};

struct Field
{
	uint8 code;
	std::string type;
	std::string text;  // for s, o, g
	uint32 number = 0; // for u
};

// A whole message: fixed header, fields, body; the lengths are the true ones
// unless the case overrides them.
std::vector<uint8> Build(bool big, uint8 type, const std::vector<Field>& fields,
						 const std::vector<uint8>& body, int64 bodyLength = -1,
						 int64 fieldsLength = -1)
{
	Bytes fieldBytes(big);
	for (const Field& f : fields) {
		// Each field is a struct and starts at a multiple of 8. An "at" value is an empty array,
		// which still carries the padding to its 8-byte elements after the zero length.
		fieldBytes.Align(8).U8(f.code).Sig(f.type);
		if (f.type == "u")
			fieldBytes.U32(f.number);
		else if (f.type == "at")
			fieldBytes.U32(0).Align(8);
		else if (f.type == "g")
			fieldBytes.Sig(f.text);
		else
			fieldBytes.Str(f.text);
	}
	// The fields start at 16, so their alignment matches from offset 0 here.
	Bytes message(big);
	message.U8(big ? 'B' : 'l').U8(type).U8(0).U8(1);
	message.U32(bodyLength >= 0 ? uint32(bodyLength) : uint32(body.size()));
	message.U32(7);
	// The length stops at the last field; the padding to the body, added next, is not part of it.
	message.U32(fieldsLength >= 0 ? uint32(fieldsLength) : uint32(fieldBytes.Size()));
	message.Append(fieldBytes.Data()).Align(8).Append(body);
	return message.Data();
}

// The type is written as given while the value stays one uint32, so a test can make the two
// disagree.
std::vector<uint8> BoolVariant(bool big, uint32 value, const std::string& type = "b")
{
	Bytes body(big);
	body.Sig(type).U32(value);
	return body.Data();
}

std::vector<uint8> Reply(bool big, const std::string& signature, const std::vector<uint8>& body)
{
	return Build(big, kMethodReturn, {{5, "u", "", 3}, {8, "g", signature}}, body);
}

bool Parses(const std::vector<uint8>& bytes, Message* message)
{
	return MessageSize(bytes.data(), bytes.size()) == ssize_t(bytes.size()) &&
		   ParseMessage(bytes.data(), bytes.size(), message);
}

} // namespace

TEST(StatusWire, ReadsRepliesInEitherByteOrder)
{
	for (bool big : {false, true}) {
		Message m;
		ASSERT_TRUE(Parses(Reply(big, "v", BoolVariant(big, 1)), &m)) << big;
		bool on = false;
		EXPECT_TRUE(BodyBoolInVariant(m, &on));
		EXPECT_TRUE(on);
		EXPECT_EQ(m.replySerial, 3u);
		EXPECT_EQ(m.bigEndian, big);

		Bytes address(big);
		address.Str("unix:path=/tmp/a11y");
		ASSERT_TRUE(Parses(Reply(big, "s", address.Data()), &m));
		std::string text;
		EXPECT_TRUE(BodyString(m, &text));
		EXPECT_EQ(text, "unix:path=/tmp/a11y");
		EXPECT_FALSE(BodyBoolInVariant(m, &on)); // not what the signature says
	}
}

TEST(StatusWire, ReadsThePropertiesChangedSignalAndSkipsWhatItDoesNotKnow)
{
	for (bool big : {false, true}) {
		// s a{sv} as, with a dictionary entry holding a struct, and an unknown field.
		Bytes body(big);
		body.Str("org.a11y.Status");
		body.U32(0).Align(8); // the array's length, set below
		// The array's length sits at start - 4 only because the string before it fills 20 bytes,
		// so the length ends at 24 and needs no padding. An interface name of another length could
		// move it.
		const size_t start = body.Size();
		body.Align(8).Str("IsEnabled").Sig("b").U32(1);
		body.Align(8).Str("Other").Sig("(ys)").Align(8).U8(4).Str("x");
		body.Patch(start - 4, uint32(body.Size() - start));
		body.U32(0);
		const std::vector<uint8> bytes = Build(big, kSignal,
											   {{1, "o", "/org/a11y/bus"},
												{2, "s", "org.freedesktop.DBus.Properties"},
												{3, "s", "PropertiesChanged"},
												{8, "g", "sa{sv}as"},
												{42, "at", "", 0}},
											   body.Data());
		Message m;
		ASSERT_TRUE(Parses(bytes, &m)) << big;
		EXPECT_EQ(m.type, kSignal);
		EXPECT_EQ(m.path, "/org/a11y/bus");
		EXPECT_EQ(m.member, "PropertiesChanged");
	}
}

TEST(StatusWire, MethodCallsReadBack)
{
	const std::vector<uint8> call =
		MethodCall(9, "org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Get",
				   {"org.a11y.Status", "IsEnabled"});
	Message m;
	ASSERT_TRUE(Parses(call, &m));
	EXPECT_EQ(m.type, kMethodCall);
	EXPECT_EQ(m.serial, 9u);
	EXPECT_EQ(m.interface, "org.freedesktop.DBus.Properties");
	EXPECT_EQ(m.member, "Get");
	EXPECT_EQ(m.signature, "ss");
	ASSERT_TRUE(Parses(MethodCall(1, "a", "/", "b", "Hello", {}), &m));
	EXPECT_EQ(m.signature, "");
	EXPECT_TRUE(m.body.empty());
}

TEST(StatusWire, EveryTruncationIsIncompleteOrRefused)
{
	Message empty;
	EXPECT_FALSE(ParseMessage(nullptr, 0, &empty));
	const std::vector<uint8> whole = Reply(true, "v", BoolVariant(true, 1));
	for (size_t length = 0; length < whole.size(); length++) {
		const ssize_t size = MessageSize(whole.data(), length);
		// The first 16 bytes hold both lengths. With fewer the size is unknown, hence 0; from
		// there on the full size is announced although the rest has not come.
		EXPECT_EQ(size, length < 16 ? 0 : ssize_t(whole.size())) << length;
		Message m;
		EXPECT_FALSE(ParseMessage(whole.data(), length, &m)) << length;
	}
}

TEST(StatusWire, RefusesDamagedMessages)
{
	const std::vector<uint8> good = BoolVariant(false, 1);
	const std::vector<Field> fields = {{5, "u", "", 3}, {8, "g", "v"}};
	Bytes longString(false);
	longString.U32(1000).U8('a').U8(0);
	Bytes noNul(false);
	noNul.Str("abc");
	// Index 7 is the nul: four bytes of length, then three letters.
	noNul.Data()[7] = 'd';
	Bytes deep(false);
	// Forty nested arrays, where D-Bus allows 32. The outer array is empty, so the signature alone
	// must cause the refusal.
	deep.Sig(std::string(40, 'a') + "y").U32(0);

	// Undamaged, the reply takes 40 bytes: 16 of header, 15 of fields, 1 of padding and 8 of body.
	// Claiming a body of 7 or 9 makes that 39 or 41, which no longer matches the buffer.
	struct Case
	{
		const char* what;
		std::vector<uint8> bytes;
	} cases[] = {
		{"body longer than said", Build(false, kMethodReturn, fields, good, good.size() - 1)},
		{"body shorter than said", Build(false, kMethodReturn, fields, good, good.size() + 1)},
		{"fields longer than said", Build(false, kMethodReturn, fields, good, -1, 28)},
		{"fields past the message", Build(false, kMethodReturn, fields, good, -1, 4000)},
		{"body not of its signature", Reply(false, "s", good)},
		{"signature of two types in a variant", Reply(false, "v", BoolVariant(false, 1, "bb"))},
		{"boolean neither 0 nor 1", Reply(false, "v", BoolVariant(false, 2))},
		{"string past the end", Reply(false, "s", longString.Data())},
		{"string without its nul", Reply(false, "s", noNul.Data())},
		{"nesting too deep", Reply(false, "v", deep.Data())},
		{"signature unbalanced", Reply(false, "(s", good)},
		{"reply without a serial", Build(false, kMethodReturn, {{8, "g", "v"}}, good)},
		{"field of the wrong type",
		 Build(false, kMethodReturn, {{5, "s", "3"}, {8, "g", "v"}}, good)},
		{"signal without a member", Build(false, kSignal, {{1, "o", "/a"}, {2, "s", "b.c"}}, {})},
	};
	for (const Case& c : cases) {
		Message m;
		const ssize_t size = MessageSize(c.bytes.data(), c.bytes.size());
		EXPECT_FALSE(size == ssize_t(c.bytes.size()) &&
					 ParseMessage(c.bytes.data(), c.bytes.size(), &m))
			<< c.what;
	}

	std::vector<uint8> header = Reply(false, "v", good);
	// Offsets into the little-endian fixed header. The serial is 7, so clearing byte 8 makes it 0;
	// byte 7 is the top byte of the body length, which becomes 0x7f000008.
	struct Fixed
	{
		const char* what;
		size_t at;
		uint8 value;
	} fixed[] = {{"byte order", 0, 'x'},
				 {"type", 1, 9},
				 {"version", 3, 2},
				 {"serial", 8, 0},
				 {"huge body", 7, 0x7f}};
	for (const Fixed& f : fixed) {
		std::vector<uint8> bytes = header;
		bytes[f.at] = f.value;
		// These faults show in the header itself, so the answer is -1 and not 0, which would mean
		// waiting for more bytes.
		EXPECT_EQ(MessageSize(bytes.data(), bytes.size()), -1) << f.what;
	}
}
