// Latin-1 and UTF-8.
// Implements: both directions of the conversion.
// Lacks: nothing.

#include "host/x11/X11Text.h"

namespace host::x11 {

// Latin-1 codes equal the first 256 code points, so bit shifts alone convert both ways, without a
// table.
std::string Latin1ToUtf8(const unsigned char* data, unsigned long length)
{
	std::string out;
	for (unsigned long i = 0; i < length; i++) {
		unsigned char c = data[i];
		if (c < 0x80) {
			out += char(c);
			continue;
		}
		// 0xe9 gives 0xc3, then 0xa9.
		out += char(0xc0 | (c >> 6));
		out += char(0x80 | (c & 0x3f));
	}
	return out;
}

std::string Utf8ToLatin1(const std::string& text)
{
	std::string out;
	for (size_t i = 0; i < text.size(); i++) {
		// Bytes matching neither branch are dropped singly, so a three-byte character such as 0xe2
		// 0x82 0xac vanishes whole.
		unsigned char c = text[i];
		if (c < 0x80) {
			out += char(c);
		} else if ((c == 0xc2 || c == 0xc3) && i + 1 < text.size()) {
			out += char(((c & 0x03) << 6) | (text[i + 1] & 0x3f));
			i++;
		}
	}
	return out;
}

} // namespace host::x11
