#ifndef KIT_ATSPI_STATUS_WIRE_H
#define KIT_ATSPI_STATUS_WIRE_H

// The few D-Bus messages the status client speaks, as bytes on the wire.
// Implements: method calls with string arguments (written little-endian), the
// size of a message from its fixed header, and messages of either byte order
// read into their header fields and body, every length checked against the
// bytes at hand; a body's string, or boolean in a variant.
// Lacks: file descriptors, and writing any argument but strings.

#include <SupportDefs.h>

#include <cstddef>
#include <string>
#include <vector>

namespace kit::atspi::wire {

enum : uint8 { kMethodCall = 1, kMethodReturn = 2, kError = 3, kSignal = 4 };

// Larger messages are refused: the replies and signals read here are small.
constexpr size_t kMaxMessage = 64 * 1024;

struct Message
{
	bool bigEndian = false;
	uint8 type = 0;
	uint32 serial = 0;
	uint32 replySerial = 0;
	std::string path;
	std::string interface;
	std::string member;
	std::string signature;
	std::vector<uint8> body;
};

std::vector<uint8> MethodCall(uint32 serial, const char* destination, const char* path,
							  const char* interface, const char* member,
							  const std::vector<std::string>& strings);

// 0 while the fixed header is incomplete, the whole message's size once it is,
// or -1 for a header no peer may send (or one above kMaxMessage).
ssize_t MessageSize(const uint8* data, size_t length);

// False for anything malformed; length is exactly the message's.
bool ParseMessage(const uint8* data, size_t length, Message* message);

// The body as the one value its signature says, or false.
bool BodyString(const Message& message, std::string* value);
bool BodyBoolInVariant(const Message& message, bool* value);

} // namespace kit::atspi::wire

#endif
