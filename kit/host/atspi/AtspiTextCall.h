#ifndef KIT_ATSPI_TEXT_CALL_H
#define KIT_ATSPI_TEXT_CALL_H

// One reader's call on a text, answered by a small handler per method. What
// would change the text or its selection is collected for the window, which
// carries it out in its own thread after the answer has gone.

#include "host/atspi/AtspiMessage.h"
#include "host/atspi/AtspiText.h"

#include <Accessible.h>

#include <string>
#include <vector>

namespace kit::atspi {

struct TextCall
{
	const accessible_info& info;
	Reader& args;
	Writer& w;
	std::vector<accessible_text_edit> asks;
};

inline int32 CharacterCount(const TextCall& c)
{
	return CountCharacters(c.info.text);
}

// An offset within the text, its end included.
inline bool Within(const TextCall& c, int32 offset)
{
	return offset >= 0 && offset <= CharacterCount(c);
}

// False when the call's arguments are not what the method takes.
using TextHandler = bool (*)(TextCall& call);

// NULL for a member the interface does not have.
TextHandler TextMethod(const std::string& member);
TextHandler EditableTextMethod(const std::string& member);

} // namespace kit::atspi

#endif
