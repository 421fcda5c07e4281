#ifndef QUELVA_UTF8_TEXT_H
#define QUELVA_UTF8_TEXT_H

#include <string_view>

// Well-formed UTF-8: shortest forms only, no surrogates, nothing past U+10FFFF.
bool IsUtf8(std::string_view text);

#endif
