// The EditableText interface of an editable text's object. Every change goes
// to the window as a request its view carries out as the user's keys would,
// so what typing refuses is refused; an answer of true means the request was
// sound and went, and the reader hears the text change when it does. Texts
// longer than any field holds are refused here, before they reach a window.

#include "host/atspi/AtspiText.h"
#include "host/atspi/AtspiTextCall.h"

namespace kit::atspi {

namespace {

constexpr size_t kLongestText = 4096; // bytes

// The first `length` bytes of a text, cut back to a whole character;
// a negative length is the whole text.
std::string Prefix(const std::string& text, int32 length)
{
	if (length < 0 || size_t(length) >= text.size())
		return text;
	size_t end = size_t(length);
	while (end > 0 && (uint8(text[end]) & 0xc0) == 0x80)
		end--;
	return text.substr(0, end);
}

void Ask(TextCall& c, accessible_text_op op, int32 start, int32 end, const std::string& text = "")
{
	accessible_text_edit edit;
	edit.op = op;
	edit.start = start;
	edit.end = end;
	edit.text = text.c_str();
	c.asks.push_back(edit);
}

// start..end with an end past the text, or negative, meaning its end.
bool ReadRange(TextCall& c, int32* start, int32* end)
{
	if (!c.args.Int32(start) || !c.args.Int32(end))
		return false;
	if (*end < 0 || *end > CharacterCount(c))
		*end = CharacterCount(c);
	return true;
}

bool SetTextContents(TextCall& c)
{
	std::string text;
	if (!c.args.String(&text))
		return false;
	const bool can = text.size() <= kLongestText;
	if (can)
		Ask(c, B_ACCESSIBLE_SET_TEXT, 0, 0, text);
	c.w.Bool(can);
	return true;
}

bool InsertText(TextCall& c)
{
	int32 position = 0;
	std::string text;
	int32 length = 0;
	if (!c.args.Int32(&position) || !c.args.String(&text) || !c.args.Int32(&length))
		return false;
	text = Prefix(text, length);
	const bool can = Within(c, position) && text.size() <= kLongestText;
	if (can)
		Ask(c, B_ACCESSIBLE_INSERT_TEXT, position, position, text);
	c.w.Bool(can);
	return true;
}

bool Ranged(TextCall& c, accessible_text_op op, bool answers)
{
	int32 start = 0;
	int32 end = 0;
	if (!ReadRange(c, &start, &end))
		return false;
	const bool can = Within(c, start) && start < end;
	if (can)
		Ask(c, op, start, end);
	if (answers)
		c.w.Bool(can);
	return true;
}

bool DeleteText(TextCall& c)
{
	return Ranged(c, B_ACCESSIBLE_DELETE_TEXT, true);
}

bool CutText(TextCall& c)
{
	return Ranged(c, B_ACCESSIBLE_CUT_TEXT, true);
}

// The one method of the interface that answers nothing.
bool CopyText(TextCall& c)
{
	return Ranged(c, B_ACCESSIBLE_COPY_TEXT, false);
}

bool PasteText(TextCall& c)
{
	int32 position = 0;
	if (!c.args.Int32(&position))
		return false;
	const bool can = Within(c, position);
	if (can)
		Ask(c, B_ACCESSIBLE_PASTE_TEXT, position, position);
	c.w.Bool(can);
	return true;
}

struct Method
{
	const char* member;
	TextHandler handler;
};

constexpr Method kMethods[] = {
	{"SetTextContents", SetTextContents},
	{"InsertText", InsertText},
	{"DeleteText", DeleteText},
	{"CutText", CutText},
	{"CopyText", CopyText},
	{"PasteText", PasteText},
};

} // namespace

TextHandler EditableTextMethod(const std::string& member)
{
	for (const Method& method : kMethods) {
		if (member == method.member)
			return method.handler;
	}
	return nullptr;
}

} // namespace kit::atspi
