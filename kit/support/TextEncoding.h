#ifndef KIT_TEXT_ENCODING_H
#define KIT_TEXT_ENCODING_H

// Text as other programs trade it. The kit holds UTF-8; the clipboard and drag
// and drop of every host turn it into the bytes of a type and back here, so a
// type means the same encoding wherever it travels.

#include <string>
#include <string_view>

namespace kit::text {

// Every byte is a Latin-1 character, so nothing is lost.
std::string Latin1ToUtf8(std::string_view latin1);
// A character beyond U+00FF has no Latin-1 form and is left out, as is a
// malformed byte: Latin-1 has no character that says something was lost.
std::string Utf8ToLatin1(std::string_view utf8);
bool IsValidUtf8(std::string_view text);

// The bytes of a text type (an X target or a MIME type) as UTF-8, and back.
// A type this does not know is taken as UTF-8.
std::string FromType(std::string_view type, std::string_view bytes);
std::string ToType(std::string_view type, std::string_view utf8);

} // namespace kit::text

#endif
