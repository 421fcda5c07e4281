// Feeds arbitrary bytes to the status client's message reader: the size from
// the fixed header, the whole message, and the body read as a string and as a
// boolean in a variant.

#include "host/atspi/StatusWire.h"

#include <cstdint>
#include <string>

using namespace kit::atspi::wire;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	const ssize_t wanted = MessageSize(data, size);
	if (wanted > ssize_t(kMaxMessage))
		__builtin_trap();
	Message message;
	if (!ParseMessage(data, size, &message))
		return 0;
	if (wanted != ssize_t(size) || message.body.size() > size)
		__builtin_trap();
	std::string text;
	bool on;
	BodyString(message, &text);
	BodyBoolInVariant(message, &on);
	return 0;
}
