#ifndef HOST_X11_XDND_DATA_H
#define HOST_X11_XDND_DATA_H

// The parts of XDND that are plain data: the text encodings, the types we
// speak and the offer's types they carry, the choice of a type from an offer,
// and the fields of the client messages.
// Implements: the shape of application/x-color, text in each text type's
// encoding, type preference, XdndEnter/XdndPosition/XdndStatus fields.
// Lacks: any Xlib type; atoms are plain numbers here so all of it can be fuzzed.

#include <SupportDefs.h>

#include <cstddef>
#include <string>
#include <vector>

namespace host::x11::xdnd {

constexpr long kVersion = 5;
constexpr std::size_t kMaxTypes = 64; // more in a XdndTypeList are not looked at

// The type names we offer and understand, most wanted first. Index 0 is the
// color; the rest are texts, each in the encoding support/TextEncoding gives it.
enum TypeIndex : int32 { kColor, kUtf8String, kTextUtf8, kTextPlain, kString, kTypeCount };
extern const char* const kTypeNames[kTypeCount];
// The type of the kit's offer whose bytes a type of ours carries: every text
// name carries the offer's UTF-8 text.
const char* MimeTypeOf(int32 typeIndex);

// application/x-color is exactly four 16-bit items (R, G, B, A).
bool IsColor(int format, std::size_t items);
// Trailing NULs go; the rest is read in the type's encoding.
std::string DecodeText(int32 typeIndex, const char* data, std::size_t length);
std::string EncodeText(int32 typeIndex, const std::string& utf8);

// The most wanted of `wanted` (atoms by TypeIndex) that `offered` holds, or -1.
int32 ChooseType(const unsigned long* offered, std::size_t count, const unsigned long* wanted);

// XdndEnter: l[0] source, l[1] bit 0 = more than three types (read
// XdndTypeList), bits 24..31 version, l[2..4] the first types (0 = none).
struct Enter
{
	unsigned long source = 0;
	long version = 0;
	bool typeList = false;
	std::vector<unsigned long> types;
};
bool ParseEnter(const long l[5], Enter* enter); // false for a version we do not speak
void MakeEnter(unsigned long source, const std::vector<unsigned long>& types, long l[5]);

// XdndPosition l[2]: root x in the high 16 bits, y in the low.
long PackPoint(int32 x, int32 y);
void UnpackPoint(long packed, int32* x, int32* y);

// XdndStatus: l[0] the target window, l[1] bit 0 accepted, bit 1 more
// positions wanted, l[4] the action (0 when refused, so the two agree).
void MakeStatus(unsigned long target, bool accept, unsigned long copyAction, long l[5]);
bool StatusAccepted(const long l[5]);

} // namespace host::x11::xdnd

#endif
