#ifndef KIT_ATSPI_TEXT_H
#define KIT_ATSPI_TEXT_H

// Readers count a text in characters; the kit's texts are UTF-8.

#include <String.h>

#include <string>
#include <vector>

namespace kit::atspi {

int32 CountCharacters(const BString& text);
// Characters first to last (not included); a negative last means to the end.
std::string Characters(const BString& text, int32 first, int32 last);
// The character's code point; 0 outside the text.
int32 CharacterAt(const BString& text, int32 offset);

// How much text a reader asks for around an offset: a character, a word from
// its start to the next one's, a word from the end of the one before to its
// own end, or the whole (the kit's texts are one line, one sentence).
enum class TextUnit { Character, WordStart, WordEnd, Whole };

struct TextRange
{
	int32 start = 0;
	int32 end = 0;
};

// The offset is taken within the text, its end included.
TextRange RangeAt(const BString& text, int32 offset, TextUnit unit);

// A text's change as readers hear it: at `start` (in characters) `removed`
// went and `inserted` came, each empty when nothing did.
struct TextChange
{
	int32 start = 0;
	std::string removed;
	std::string inserted;
};

TextChange Difference(const BString& before, const BString& after);

} // namespace kit::atspi

#endif
