// The Text interface of a text's object: its characters, words and line
// around an offset, the caret and the one selection a text view has, and
// attributes, of which the kit's plain texts have none.

#include "host/atspi/AtspiBridge.h"
#include "host/atspi/AtspiText.h"
#include "host/atspi/AtspiTextCall.h"

#include <Message.h>

#include <cstring>
#include <optional>

namespace kit::atspi {

namespace {

bool Selectable(const TextCall& c)
{
	return (c.info.flags & B_ACCESSIBLE_SELECTABLE_TEXT) != 0;
}

// Only notes the request: AnswerText passes it on once the handler has succeeded. Equal ends leave
// a caret with nothing selected, which SetCaretOffset and RemoveSelection rely on.
void Select(TextCall& c, int32 start, int32 end)
{
	accessible_text_edit edit;
	edit.start = start;
	edit.end = end;
	c.asks.push_back(edit);
}

// GetTextAtOffset's boundary types.
std::optional<TextUnit> BoundaryUnit(uint32 type)
{
	if (type > 6)
		return std::nullopt;
	// Types 3 to 6 all give the whole text, since it is one line and one sentence. Higher ones
	// have no unit, and Around() then refuses the call.
	return type == 0   ? TextUnit::Character
		   : type == 1 ? TextUnit::WordStart
		   : type == 2 ? TextUnit::WordEnd
					   : TextUnit::Whole;
}

// GetStringAtOffset's granularities.
std::optional<TextUnit> GranularityUnit(uint32 granularity)
{
	if (granularity > 4)
		return std::nullopt;
	// Here 2 to 4 mean the whole text; the numbers do not match those of BoundaryUnit, so the two
	// cannot be swapped.
	return granularity == 0	  ? TextUnit::Character
		   : granularity == 1 ? TextUnit::WordStart
							  : TextUnit::Whole;
}

void WriteRange(TextCall& c, TextRange range)
{
	// The reply's order is fixed: the text, then its start, then its end.
	c.w.String(Characters(c.info.text, range.start, range.end)).Int32(range.start).Int32(range.end);
}

// The range around an offset, the one before it or the one after it.
bool Around(TextCall& c, std::optional<TextUnit> (*unitOf)(uint32), int step)
{
	int32 offset = 0;
	uint32 type = 0;
	if (!c.args.Int32(&offset) || !c.args.UInt32(&type))
		return false;
	const std::optional<TextUnit> unit = unitOf(type);
	if (!unit)
		return false;
	// RangeAt() brings an offset outside the text to its nearest end, so a wild offset is answered
	// and not refused.
	TextRange range = RangeAt(c.info.text, offset, *unit);
	// The neighbour is found by asking again from just outside the range. For "one two" by word
	// starts, offset 5 gives 4 to 7, and the range before it, asked from 3, is 0 to 4. With
	// nothing before, the answer is empty at 0; with nothing after, empty at the text's end.
	if (step < 0)
		range = range.start > 0 ? RangeAt(c.info.text, range.start - 1, *unit) : TextRange{};
	else if (step > 0)
		range = range.end < CharacterCount(c) ? RangeAt(c.info.text, range.end, *unit)
											  : TextRange{CharacterCount(c), CharacterCount(c)};
	WriteRange(c, range);
	return true;
}

bool GetText(TextCall& c)
{
	// Both arguments must be there; the -1 is no default for a caller who leaves one out. A
	// negative last that is sent means to the end.
	int32 first = 0;
	int32 last = -1;
	if (!c.args.Int32(&first) || !c.args.Int32(&last))
		return false;
	c.w.String(Characters(c.info.text, first, last));
	return true;
}

bool GetCharacterAtOffset(TextCall& c)
{
	int32 offset = 0;
	if (!c.args.Int32(&offset))
		return false;
	c.w.Int32(CharacterAt(c.info.text, offset));
	return true;
}

bool GetTextAtOffset(TextCall& c)
{
	return Around(c, BoundaryUnit, 0);
}

bool GetTextBeforeOffset(TextCall& c)
{
	return Around(c, BoundaryUnit, -1);
}

bool GetTextAfterOffset(TextCall& c)
{
	return Around(c, BoundaryUnit, 1);
}

bool GetStringAtOffset(TextCall& c)
{
	return Around(c, GranularityUnit, 0);
}

bool SetCaretOffset(TextCall& c)
{
	int32 offset = 0;
	if (!c.args.Int32(&offset))
		return false;
	// A text that cannot be selected, or an offset outside it, is answered with false and not with
	// an error. The end counts as inside: a text of 3 characters takes 0 to 3.
	const bool can = Selectable(c) && Within(c, offset);
	if (can)
		Select(c, offset, offset);
	c.w.Bool(can);
	return true;
}

bool HasSelection(const TextCall& c)
{
	return c.info.selectionStart != c.info.selectionEnd;
}

bool GetNSelections(TextCall& c)
{
	c.w.Int32(HasSelection(c) ? 1 : 0);
	return true;
}

bool GetSelection(TextCall& c)
{
	int32 index = 0;
	if (!c.args.Int32(&index))
		return false;
	// Without a selection, or for an index other than 0, the answer is 0 and 0.
	const bool has = index == 0 && HasSelection(c);
	c.w.Int32(has ? c.info.selectionStart : 0).Int32(has ? c.info.selectionEnd : 0);
	return true;
}

// A text view has one selection: a second cannot be added, only the first set.
bool SetRange(TextCall& c, int32 start, int32 end)
{
	// Only the end is brought into the text; a start outside it is refused. With 5 characters, 2
	// and -1 select 2 to 5, while 5 and -1 are refused as empty.
	if (end < 0 || end > CharacterCount(c))
		end = CharacterCount(c);
	const bool can = Selectable(c) && Within(c, start) && start < end;
	if (can)
		Select(c, start, end);
	c.w.Bool(can);
	return true;
}

bool AddSelection(TextCall& c)
{
	int32 start = 0;
	int32 end = 0;
	if (!c.args.Int32(&start) || !c.args.Int32(&end))
		return false;
	if (HasSelection(c)) {
		c.w.Bool(false);
		return true;
	}
	return SetRange(c, start, end);
}

bool SetSelection(TextCall& c)
{
	int32 index = 0;
	int32 start = 0;
	int32 end = 0;
	if (!c.args.Int32(&index) || !c.args.Int32(&start) || !c.args.Int32(&end))
		return false;
	// Index 0 is accepted even when nothing is selected yet, so this call can make a selection as
	// well as replace one.
	if (index != 0) {
		c.w.Bool(false);
		return true;
	}
	return SetRange(c, start, end);
}

bool RemoveSelection(TextCall& c)
{
	int32 index = 0;
	if (!c.args.Int32(&index))
		return false;
	// The selection collapses onto the caret, so the caret stays where it was.
	const bool can = Selectable(c) && index == 0 && HasSelection(c);
	if (can)
		Select(c, c.info.caret, c.info.caret);
	c.w.Bool(can);
	return true;
}

void WriteNoAttributes(TextCall& c)
{
	// The empty array is still written, with its type, because callers expect it ahead of the
	// values that follow.
	c.w.Open(DBUS_TYPE_ARRAY, "{ss}").Close();
}

bool GetAttributes(TextCall& c)
{
	// The offset is read only to check the call: with no attributes, the whole text is one run, 0
	// to its count, wherever the reader asks.
	int32 offset = 0;
	if (!c.args.Int32(&offset))
		return false;
	WriteNoAttributes(c);
	c.w.Int32(0).Int32(CharacterCount(c));
	return true;
}

bool GetAttributeRun(TextCall& c)
{
	int32 offset = 0;
	bool defaults = false;
	if (!c.args.Int32(&offset) || !c.args.Bool(&defaults))
		return false;
	WriteNoAttributes(c);
	c.w.Int32(0).Int32(CharacterCount(c));
	return true;
}

bool GetDefaultAttributes(TextCall& c)
{
	WriteNoAttributes(c);
	return true;
}

bool GetAttributeValue(TextCall& c)
{
	int32 offset = 0;
	std::string name;
	// The arguments are checked although no name can have a value here.
	if (!c.args.Int32(&offset) || !c.args.String(&name))
		return false;
	c.w.String("");
	return true;
}

struct Method
{
	const char* member;
	TextHandler handler;
};

// Members are matched by exact name, and each handler must read its arguments in the order the
// call carries them. The two default attribute members share one handler, since both answer with
// the same empty array.
constexpr Method kMethods[] = {
	{"GetText", GetText},
	{"GetCharacterAtOffset", GetCharacterAtOffset},
	{"GetTextAtOffset", GetTextAtOffset},
	{"GetTextBeforeOffset", GetTextBeforeOffset},
	{"GetTextAfterOffset", GetTextAfterOffset},
	{"GetStringAtOffset", GetStringAtOffset},
	{"SetCaretOffset", SetCaretOffset},
	{"GetNSelections", GetNSelections},
	{"GetSelection", GetSelection},
	{"AddSelection", AddSelection},
	{"SetSelection", SetSelection},
	{"RemoveSelection", RemoveSelection},
	{"GetAttributes", GetAttributes},
	{"GetAttributeRun", GetAttributeRun},
	{"GetDefaultAttributes", GetDefaultAttributes},
	{"GetDefaultAttributeSet", GetDefaultAttributes},
	{"GetAttributeValue", GetAttributeValue},
};

} // namespace

TextHandler TextMethod(const std::string& member)
{
	for (const Method& method : kMethods) {
		if (member == method.member)
			return method.handler;
	}
	return nullptr;
}

// False means that no handler was found and no reply begun, so AnswerNode can go on with the call.
// True means that the call is dealt with here, even when it failed.
bool AtspiBridge::AnswerText(DBusMessage* call, const Node& node, const WindowTree& tree,
							 const std::string& interface, const std::string& member)
{
	const bool editable = (node.info.flags & B_ACCESSIBLE_EDITABLE) != 0;
	TextHandler handler = nullptr;
	// A call that names neither text interface tries both tables, the Text one first. Editing
	// members are looked up only for a node flagged editable; for others they stay unknown.
	if (interface != "org.a11y.atspi.EditableText")
		handler = TextMethod(member);
	if (handler == nullptr && editable && interface != "org.a11y.atspi.Text")
		handler = EditableTextMethod(member);
	if (handler == nullptr)
		return false;
	DBusMessage* reply = fD->message_new_method_return(call);
	if (reply == nullptr)
		return true;
	bool ok = false;
	// Declared outside the block because the TextCall, which refers to the reader and the writer,
	// ends with them; the requests are moved out before that.
	std::vector<accessible_text_edit> asks;
	{
		Writer w(fD, reply);
		Reader args(fD, call);
		TextCall c{node.info, args, w, {}};
		ok = handler(c);
		asks = std::move(c.asks);
	}
	// A handler that fails may have noted requests or written part of a reply: both are dropped.
	if (!ok) {
		fD->message_unref(reply);
		Fail(call, "org.freedesktop.DBus.Error.InvalidArgs");
		return true;
	}
	// The window is sent a message for each edit and carries it out later, so a reply of true
	// means the request was accepted, not that the text has changed.
	for (const accessible_text_edit& edit : asks)
		AskEdit(tree, node, edit);
	Reply(call, reply);
	return true;
}

void AtspiBridge::AskEdit(const WindowTree& tree, const Node& node,
						  const accessible_text_edit& edit)
{
	// The message carries the node's id and not the node, since the window handles it later and in
	// its own thread. The id travels as a signed 32-bit field.
	BMessage request(accessibility::kMsgAccessible);
	request.AddInt32("id", int32(node.id));
	request.AddInt32("op", accessibility::kOpEditText);
	request.AddInt32("edit", int32(edit.op));
	request.AddInt32("start", edit.start);
	request.AddInt32("end", edit.end);
	request.AddString("text", edit.text);
	// The lock covers both the lookup and the send, so the messenger cannot be taken out of the
	// map by another holder of the lock in between. A window with no entry gets nothing, and the
	// request is dropped without a word.
	std::lock_guard lock(fLock);
	auto at = fMessengers.find(tree.window);
	if (at != fMessengers.end())
		at->second.SendMessage(&request);
}

} // namespace kit::atspi
