// Feeds arbitrary bytes to the XDND decoders: a client message's five longs,
// a property's text in each type, and an offered type list.

#include "host/x11/XdndData.h"

#include <cstdint>
#include <cstring>
#include <vector>

using namespace host::x11::xdnd;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	// The first byte picks the text type, so an empty input has nothing to test.
	if (size < 1)
		return 0;
	uint8 selector = data[0];
	const uint8_t* body = data + 1;
	size_t length = size - 1;

	long l[5] = {};
	// A short body leaves the remaining longs zero, and a longer one is cut to five.
	std::memcpy(l, body, std::min(length, sizeof l));
	Enter enter;
	if (ParseEnter(l, &enter) && enter.types.size() > 3)
		__builtin_trap();
	StatusAccepted(l);
	int32 x, y;
	UnpackPoint(l[2], &x, &y);
	if (x < 0 || x > 0xffff || y < 0 || y > 0xffff)
		__builtin_trap();

	// The modulo keeps the type index below kTypeCount for any byte.
	std::string text =
		DecodeText(selector % kTypeCount, reinterpret_cast<const char*>(body), length);
	EncodeText(kString, text);
	EncodeText(kString, std::string(reinterpret_cast<const char*>(body), length));

	// Only whole longs count: with 8-byte longs, a 20-byte body gives two types and drops 4 bytes.
	std::vector<unsigned long> offered(length / sizeof(unsigned long));
	std::memcpy(offered.data(), body, offered.size() * sizeof(unsigned long));
	const unsigned long wanted[kTypeCount] = {1, 2, 3, 0, 5};
	// The answer must be -1 or an index into wanted, and never kTextPlain.
	int32 chosen = ChooseType(offered.data(), offered.size(), wanted);
	if (chosen < -1 || chosen >= kTypeCount || chosen == kTextPlain)
		__builtin_trap();
	return 0;
}
