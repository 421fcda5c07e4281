#ifndef HOST_X11_X11_TEXT_H
#define HOST_X11_X11_TEXT_H

// Text encodings X still uses besides UTF-8.
// Implements: Latin-1 (STRING) to and from UTF-8.
// Lacks: COMPOUND_TEXT.

#include <string>

namespace host::x11 {

std::string Latin1ToUtf8(const unsigned char* data, unsigned long length);
// Characters beyond Latin-1 have no STRING form and are left out.
std::string Utf8ToLatin1(const std::string& text);

} // namespace host::x11

#endif
