#include "host/atspi/AtspiText.h"

namespace kit::atspi {

namespace {

bool StartsCharacter(char c)
{
	return (uint8(c) & 0xc0) != 0x80;
}

} // namespace

int32 CountCharacters(const BString& text)
{
	int32 count = 0;
	for (const char* c = text.String(); *c != '\0'; c++)
		count += StartsCharacter(*c);
	return count;
}

std::string Characters(const BString& text, int32 first, int32 last)
{
	std::string out;
	int32 index = -1;
	for (const char* c = text.String(); *c != '\0'; c++) {
		if (StartsCharacter(*c))
			index++;
		if (index >= first && (last < 0 || index < last))
			out += *c;
	}
	return out;
}

int32 CharacterAt(const BString& text, int32 offset)
{
	const std::string one = Characters(text, offset, offset + 1);
	if (one.empty())
		return 0;
	const uint8 lead = uint8(one[0]);
	const int32 extra = lead >= 0xf0 ? 3 : lead >= 0xe0 ? 2 : lead >= 0xc0 ? 1 : 0;
	int32 code = extra == 0 ? lead : lead & (0x3f >> extra);
	for (size_t i = 1; i < one.size(); i++)
		code = (code << 6) | (uint8(one[i]) & 0x3f);
	return code;
}

} // namespace kit::atspi
