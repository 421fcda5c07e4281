#ifndef KIT_UTF8_H
#define KIT_UTF8_H

// UTF-8, the kit's own text: drawing walks it, the hosts make it from keys
// and turn it into the bytes other programs trade.

#include <SupportDefs.h>

namespace kit::utf8 {

constexpr uint32 kReplacementCharacter = 0xfffd;

// Decodes the code point that starts at text[index] and moves index past it.
// Malformed input yields U+FFFD for each maximal ill-formed subpart, the
// recommended practice, so one bad byte never swallows the good ones after it.
// Never reads at or beyond text[length]; index must be below length.
uint32 NextCodePoint(const char* text, int32 length, int32& index);

// Writes the code point as UTF-8 and a NUL into bytes and returns its length,
// or 0 when it is no scalar value or does not fit with the NUL in size bytes.
int32 PutCodePoint(uint32 code, char* bytes, int32 size);

} // namespace kit::utf8

#endif
