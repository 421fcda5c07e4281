#ifndef KIT_ATSPI_TEXT_H
#define KIT_ATSPI_TEXT_H

// Readers count a text in characters; the kit's texts are UTF-8.

#include <String.h>

#include <string>

namespace kit::atspi {

int32 CountCharacters(const BString& text);
// Characters first to last (not included); a negative last means to the end.
std::string Characters(const BString& text, int32 first, int32 last);
// The character's code point; 0 outside the text.
int32 CharacterAt(const BString& text, int32 offset);

} // namespace kit::atspi

#endif
