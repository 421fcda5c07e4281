// BTextControl and its one-line BTextView on the headless host: editing keys,
// the input filters, the clipboard, mouse selection and when it invokes.

#include "KitFixture.h"
#include "interface/DragOffer.h"

#include <TextControl.h>

#include <cstring>
#include <functional>
#include <string>

namespace {

using kittest::KitFixture;

constexpr uint32 kMsgText = 'text';

// Byte offsets, not characters; the end is exclusive, and a caret is a selection whose start
// equals its end.
struct Selection
{
	int32 start;
	int32 end;
	bool operator==(const Selection& o) const { return start == o.start && end == o.end; }
};

// Lets a failed EXPECT_EQ print the two offsets in place of raw bytes.
std::ostream& operator<<(std::ostream& out, const Selection& s)
{
	return out << '[' << s.start << ", " << s.end << ')';
}

class TextControl : public KitFixture
{
protected:
	void SetUp() override
	{
		KitFixture::SetUp();
		// The two controls carry different messages, so a test can tell which of them invoked.
		// This one starts out holding "0", which matters to the first keys typed in a test that
		// sets no text.
		field = new BTextControl(BRect(10, 10, 109, 29), "field", "", "0", new BMessage(kMsgText));
		other = new BTextControl(BRect(10, 40, 109, 59), "other", "", "", new BMessage('othr'));
		InWindow([this] {
			win->AddChild(field);
			win->AddChild(other);
			// Keys go to the focus view, so the tests can type without clicking first.
			field->MakeFocus(true);
		});
		text = field->TextView();
	}

	void SetText(const char* value)
	{
		InWindow([&] { field->SetText(value); });
	}

	// Copies the text while the window is locked, since the control's own pointer may not outlive
	// a later edit.
	std::string Text()
	{
		win->Lock();
		std::string value = field->Text();
		win->Unlock();
		return value;
	}

	Selection Selected()
	{
		Selection s;
		win->Lock();
		text->GetSelection(&s.start, &s.end);
		win->Unlock();
		return s;
	}

	// A running total: asking does not use the messages up, so a test compares against the count
	// so far.
	size_t Invokes() { return win->Received(kMsgText).size(); }

	BTextControl* field = nullptr;
	BTextControl* other = nullptr;
	BTextView* text = nullptr;
};

TEST_F(TextControl, TypingInsertsAtTheCaret)
{
	SetText("");
	Key("1");
	Key("2");
	// One character of two bytes, which moves the caret from 2 to 4.
	Key("\xc3\xa9");
	EXPECT_EQ(Text(), "12\xc3\xa9");
	EXPECT_EQ(Selected(), (Selection{4, 4}));
}

struct Stroke
{
	const char* bytes;
	uint32 modifiers;
};

// Arrows, Home and End arrive as single control bytes. Shift changes the modifiers only, so the
// shifted strokes repeat the same byte.
constexpr Stroke kLeft = {"\x1c", 0};
constexpr Stroke kRight = {"\x1d", 0};
constexpr Stroke kShiftLeft = {"\x1c", B_SHIFT_KEY};
constexpr Stroke kShiftRight = {"\x1d", B_SHIFT_KEY};
constexpr Stroke kHome = {"\x01", 0};
constexpr Stroke kEnd = {"\x04", 0};
constexpr Stroke kShiftHome = {"\x01", B_SHIFT_KEY};
constexpr Stroke kShiftEnd = {"\x04", B_SHIFT_KEY};
constexpr Stroke kBackspace = {"\x08", 0};
constexpr Stroke kDelete = {"\x7f", 0};
constexpr Stroke kSelectAll = {"a", B_COMMAND_KEY};

TEST_F(TextControl, EditingKeys)
{
	struct Case
	{
		const char* name;
		const char* start;
		std::vector<Stroke> keys;
		const char* text;
		Selection selection;
	};
	// The caret is at the end when a case begins. In "shift+left then back right" the anchor stays
	// at 4 while the caret goes 3, 2, 3, which leaves {3, 4}.
	const Case cases[] = {
		{"home, delete", "abcd", {kHome, kDelete}, "bcd", {0, 0}},
		{"backspace at the end", "abcd", {kBackspace}, "abc", {3, 3}},
		{"backspace at the start", "abcd", {kHome, kBackspace}, "abcd", {0, 0}},
		{"delete at the end", "abcd", {kEnd, kDelete}, "abcd", {4, 4}},
		{"left, backspace", "abcd", {kLeft, kLeft, kBackspace}, "acd", {1, 1}},
		{"shift+left twice", "abcd", {kShiftLeft, kShiftLeft}, "abcd", {2, 4}},
		{"shift+left then back right",
		 "abcd",
		 {kShiftLeft, kShiftLeft, kShiftRight},
		 "abcd",
		 {3, 4}},
		{"shift+home", "abcd", {kLeft, kShiftHome}, "abcd", {0, 3}},
		{"shift+end", "abcd", {kHome, kRight, kShiftEnd}, "abcd", {1, 4}},
		{"typing replaces the selection",
		 "abcd",
		 {kShiftLeft, kShiftLeft, {"x", 0}},
		 "abx",
		 {3, 3}},
		{"backspace takes the selection", "abcd", {kHome, kShiftRight, kBackspace}, "bcd", {0, 0}},
		{"left ends a selection at its start", "abcd", {kSelectAll, kLeft}, "abcd", {0, 0}},
		{"right ends a selection at its end", "abcd", {kHome, kSelectAll, kRight}, "abcd", {4, 4}},
		{"a character of two bytes goes whole", "a\xc3\xa9", {kBackspace}, "a", {1, 1}},
		{"and is stepped over whole", "\xc3\xa9z", {kHome, kRight, kDelete}, "\xc3\xa9", {2, 2}},
	};
	for (const Case& c : cases) {
		// A case may begin with the very text the one before it left. Going through the empty text
		// makes each start a real change, so that no caret or selection is carried over.
		SetText("");
		SetText(c.start);
		for (const Stroke& key : c.keys)
			Key(key.bytes, key.modifiers);
		EXPECT_EQ(Text(), c.text) << c.name;
		EXPECT_EQ(Selected(), c.selection) << c.name;
	}
}

// A disallowed character is refused when typed; typing past the limit is
// refused; the program's own SetText is held to neither.
TEST_F(TextControl, FiltersHoldForTypingButNotForSetText)
{
	InWindow([this] {
		text->SetMaxBytes(3);
		text->DisallowChar('.');
		text->DisallowChar('x');
		// Takes back the line above, so "x" can be typed again while "." stays refused.
		text->AllowChar('x');
	});
	SetText("");
	for (const char* key : {"1", ".", "x", "2", "3"})
		Key(key);
	EXPECT_EQ(Text(), "1x2");
	Key("3");
	EXPECT_EQ(Text(), "1x2") << "a fourth byte";
	Key("\xc3\xa9");
	// Selects the "2". Replacing it with a two-byte character would make 2 + 2 = 4 bytes, over the
	// limit of 3. The refusal must leave the selection alone, because the "9" typed next replaces
	// the same "2" and fits with 2 + 1.
	Key(kShiftLeft.bytes, kShiftLeft.modifiers);
	Key("\xc3\xa9");
	EXPECT_EQ(Text(), "1x2") << "two bytes in the place of one";
	Key("9");
	EXPECT_EQ(Text(), "1x9") << "one byte in the place of one";

	SetText("1.2.3.4.5");
	EXPECT_EQ(Text(), "1.2.3.4.5");
}

TEST_F(TextControl, PasteDropsDisallowedBytesAndRefusesTooMuchWhole)
{
	InWindow([this] {
		text->SetMaxBytes(5);
		text->DisallowChar('.');
	});
	struct Case
	{
		const char* clipboard;
		const char* start;
		const char* text;
	};
	const Case cases[] = {
		{"1.2.3", "", "123"},	   {"12\n34", "", "1234"},	  {"123456", "", ""},
		{"1.2.3.4.5.6", "9", "9"}, {"2.3.4.5", "1", "12345"},
	};
	for (const Case& c : cases) {
		SetText(c.start);
		host::Display::Get().SetClipboard(c.clipboard, int32(std::strlen(c.clipboard)));
		Key("v", B_COMMAND_KEY);
		EXPECT_EQ(Text(), c.text) << "pasting " << c.clipboard;
	}
}

TEST_F(TextControl, CommandKeysUseTheClipboard)
{
	SetText("abcd");
	Key(kShiftLeft.bytes, kShiftLeft.modifiers);
	Key("c", B_COMMAND_KEY);
	EXPECT_EQ(std::string(host::headless::Clipboard().String()), "d");
	EXPECT_EQ(Text(), "abcd");

	Key("a", B_COMMAND_KEY);
	EXPECT_EQ(Selected(), (Selection{0, 4}));
	Key("x", B_COMMAND_KEY);
	EXPECT_EQ(Text(), "");
	EXPECT_EQ(std::string(host::headless::Clipboard().String()), "abcd");

	// The first paste leaves the caret behind its text, so the second one follows it.
	Key("v", B_COMMAND_KEY);
	Key("v", B_COMMAND_KEY);
	EXPECT_EQ(Text(), "abcdabcd");
}

// The owner takes its time: the window goes on, a second paste replaces the
// first, and what was typed meanwhile lands after the pasted text.
TEST_F(TextControl, PasteWaitsForTheOwnerWithoutHoldingTheWindow)
{
	SetText("");
	host::headless::HoldClipboard(true);
	// The count runs on across tests, so only the difference is meaningful.
	const int32 asked = host::headless::ClipboardRequests();
	Key("v", B_COMMAND_KEY);
	Key("v", B_COMMAND_KEY);
	Key("7");
	EXPECT_EQ(Text(), "") << "typed before the paste came";
	EXPECT_EQ(host::headless::ClipboardRequests() - asked, 2);
	win->PostMessage('ping');
	Sync();
	EXPECT_EQ(win->Received('ping').size(), 1u) << "the window handles messages meanwhile";

	// The text is set after both requests were made and is handed over on release. Although two
	// were asked for, "12" must go in once, and the "7" that waited comes after it.
	host::Display::Get().SetClipboard("12", 2);
	host::headless::HoldClipboard(false);
	Sync();
	EXPECT_EQ(Text(), "127") << "one paste, then the key typed after it";
}

// A message dropped on the text view goes on to the window; the view pastes nothing.
TEST_F(TextControl, DroppedPasteIsNoPaste)
{
	SetText("0");
	// Clipboard and dropped message hold different texts, so a paste from either source would show
	// up as "99" or "55".
	host::Display::Get().SetClipboard("99", 2);
	BMessage dropped(B_PASTE);
	dropped.AddData("text/plain", B_MIME_TYPE, "55", 2);
	win->Lock();
	const BPoint at = text->ConvertToScreen(BPoint(3, 3));
	win->Unlock();
	host::Event event;
	event.type = host::EventType::Drop;
	event.where = at;
	event.offer = std::make_shared<host::Offer>(kit::OfferFromMessage(dropped));
	host::headless::Inject(win, event);
	Sync();
	EXPECT_EQ(Text(), "0");
	EXPECT_EQ(win->Received(B_PASTE).size(), 1u);
}

TEST_F(TextControl, MouseSelects)
{
	SetText("abcdef");
	win->Lock();
	const BRect bounds = text->Bounds();
	const float y = (bounds.top + bounds.bottom) / 2;
	// One pixel inside each edge still hits the view, and lies before the first character or after
	// the last one.
	const BPoint left = text->ConvertToScreen(BPoint(bounds.left + 1, y));
	const BPoint right = text->ConvertToScreen(BPoint(bounds.right - 1, y));
	win->Unlock();

	// Drags backwards, from offset 6 to 0; the selection must still come out with its start before
	// its end.
	host::headless::Inject(host::headless::MouseDown(right));
	host::headless::Inject(host::headless::MouseMoved(left, B_PRIMARY_MOUSE_BUTTON));
	host::headless::Inject(host::headless::MouseUp(left));
	Sync();
	EXPECT_EQ(Selected(), (Selection{0, 6}));

	Click(left);
	EXPECT_EQ(Selected(), (Selection{0, 0}));
	Click(right, 2);
	EXPECT_EQ(Selected(), (Selection{0, 6})) << "a double click takes the word";
}

// What the user selects (mouse, Shift with a key, Command+A) becomes the
// primary selection; what the program selects or sets does not.
TEST_F(TextControl, UserSelectionBecomesThePrimarySelection)
{
	SetText("abcdef");
	win->Lock();
	const BRect bounds = text->Bounds();
	const float y = (bounds.top + bounds.bottom) / 2;
	const BPoint right = text->ConvertToScreen(BPoint(bounds.right - 1, y));
	win->Unlock();
	// The cases share one text view and run in order. The double click leaves the word selected,
	// so the Shift+Left case first puts the caret at 6; two steps back from there select 4 to 6,
	// "ef".
	const struct
	{
		const char* name;
		std::function<void()> act;
		const char* primary;
	} cases[] = {
		{"the program selects", [&] { InWindow([&] { text->Select(1, 3); }); }, "before"},
		{"the program selects all, then sets the text",
		 [&] {
			 InWindow([&] { text->SelectAll(); });
			 SetText("abcdef");
		 },
		 "before"},
		{"a double click on the word", [&] { Click(right, 2); }, "abcdef"},
		{"Shift+Left twice from the end",
		 [&] {
			 InWindow([&] { text->Select(6, 6); });
			 Key("\x1c", B_SHIFT_KEY);
			 Key("\x1c", B_SHIFT_KEY);
		 },
		 "ef"},
		{"Command+A", [&] { Key("a", B_COMMAND_KEY); }, "abcdef"},
		{"a click that selects nothing", [&] { Click(right); }, "before"},
	};
	for (const auto& c : cases) {
		// A known value before each act: a case that must not publish anything, or that selects
		// nothing, has to leave "before" in place.
		host::Display::Get().SetPrimary("before", 6);
		c.act();
		Sync();
		EXPECT_EQ(std::string(host::headless::Primary().String()), c.primary) << c.name;
	}
}

// Enter invokes when the text changed since the focus came, then selects all
// and keeps the focus; leaving the field does the same without selecting.
TEST_F(TextControl, InvokesOnEnterOrLeavingOnlyAfterAChange)
{
	Key("\n");
	EXPECT_EQ(Invokes(), 0u) << "nothing changed";

	Key("5");
	Key("\n");
	std::vector<BMessage> got = win->Received(kMsgText);
	ASSERT_EQ(got.size(), 1u);
	void* source = NULL;
	EXPECT_EQ(got[0].FindPointer("source", &source), B_OK);
	// The message holds an untyped pointer, so the comparison is of bare addresses and the field
	// is cast to BControl, the base class it is expected to be stored as.
	EXPECT_EQ(source, static_cast<BControl*>(field));
	// The text is one byte long, so the "5" replaced the initial "0" instead of joining it.
	EXPECT_EQ(Selected(), (Selection{0, 1}));
	EXPECT_TRUE(text->IsFocus());

	Key("\n");
	EXPECT_EQ(Invokes(), 1u) << "no change since the last Enter";

	// The program's own SetText is not the user's change.
	SetText("77");
	InWindow([this] { other->MakeFocus(true); });
	EXPECT_EQ(Invokes(), 1u);

	// Coming back starts a new count of changes: the "8" typed next is what makes the Tab invoke.
	InWindow([this] { field->MakeFocus(true); });
	Key("8");
	Key("\t");
	EXPECT_FALSE(text->IsFocus());
	EXPECT_EQ(Invokes(), 2u) << "left by Tab after a change";
	// The other field gained and lost the focus without being edited, so it must have stayed
	// silent.
	EXPECT_TRUE(win->Received('othr').empty());
}

} // namespace
