// The picker's additions: whole colors to and from the clipboard, drops on a
// field, Tab into a field, the context menu from the keyboard, the wheel.
#include "PickerFixture.h"

#include "BackgroundView.h"
#include "ColorControl.h"
#include "ColorView.h"
#include "Notation.h"

#include <MenuItem.h>
#include <PopUpMenu.h>
#include <TextControl.h>
#include <TextView.h>

#include "host/headless/HeadlessHost.h"
#include "interface/DragOffer.h"

#include <cstring>
#include <functional>
#include <string>

namespace headless = host::headless;

namespace {

// Chosen so that each notation shows it without doubt: 0x33, 0x66 and 0xcc are 51, 102 and 204, or
// 0.20, 0.40 and 0.80 of 255.
const rgb_color kPasted = {0x33, 0x66, 0xcc, 255};

// Starts the picker for each test and drives it through the headless host. The helpers inject
// input or change views under the window's lock, then wait with Sync, so a test can check the
// result on its next line.
class PickerExtras : public PickerFixture
{
protected:
	void SetUp() override
	{
		PickerFixture::SetUp();
		Start();
		Sync();
	}

	void TearDown() override
	{
		// The hold belongs to the host, not to the window, so a test that stops early while
		// holding the clipboard would otherwise leave it held for the next one.
		headless::HoldClipboard(false);
		PickerFixture::TearDown();
	}

	void Key(const char* bytes, uint32 modifiers = 0)
	{
		headless::Inject(headless::KeyDown(bytes, modifiers));
		headless::Inject(headless::KeyUp(bytes, modifiers));
		Sync();
	}

	void Type(const char* text)
	{
		// Sends one key press for each byte, so the text must be plain ASCII; a "\n" in it is the
		// Enter that commits a field.
		for (const char* c = text; *c != '\0'; c++) {
			const char one[2] = {*c, '\0'};
			Key(one);
		}
	}

	void SetClipboard(const std::string& text)
	{
		host::Display::Get().SetClipboard(text.data(), int32(text.size()));
	}

	std::string Clipboard() { return headless::Clipboard().String(); }

	BPoint OnScreen(const BView* view, float x, float y)
	{
		BPoint point;
		Locked([&] { point = view->ConvertToScreen(BPoint(x, y)); });
		return point;
	}

	void Click(const BView* view, float x, float y)
	{
		const BPoint at = OnScreen(view, x, y);
		headless::Inject(headless::MouseDown(at));
		headless::Inject(headless::MouseUp(at));
		// A press on a slider reports from its tracking thread: wait for that too.
		headless::Sync();
	}

	// Goes through the sliders: SetValue moves each one, and Invoke sends the message by which the
	// window learns of it. Sync then waits for those messages. The alpha of the color is not used.
	void SetCurrentColor(rgb_color color)
	{
		Locked([&] {
			for (int32 i = 0; i < 3; i++) {
				win->slider[i]->SetValue(i == 0 ? color.red : i == 1 ? color.green : color.blue);
				win->slider[i]->Invoke();
			}
		});
		Sync();
	}

	// A NULL view takes the focus away from whatever has it, and does nothing if no view has it.
	void Focus(BView* view)
	{
		Locked([&] {
			if (view != NULL)
				view->MakeFocus(true);
			else if (BView* focus = win->CurrentFocus())
				focus->MakeFocus(false);
		});
		Sync();
	}

	BMenuItem* Item(const char* label)
	{
		for (int32 i = 0; i < win->menu->CountItems(); i++) {
			if (std::strcmp(win->menu->ItemAt(i)->Label(), label) == 0)
				return win->menu->ItemAt(i);
		}
		ADD_FAILURE() << "no menu item " << label;
		return NULL;
	}

	void SetMode(int32 mode)
	{
		BMessage message(MSG_MODE);
		message.AddInt32("index", mode);
		Post(message);
	}
};

TEST_F(PickerExtras, MenuHoldsTheAddedItemsBetweenSeparators)
{
	const char* const labels[] = {"Float Mode",
								  "Hex Mode",
								  "Integer Mode",
								  "",
								  "Copy Color",
								  "Paste Color",
								  "Copy Wells",
								  "Paste Wells",
								  "Pick from Screen",
								  "Color Info...",
								  "",
								  "About...",
								  "Quit"};
	// Must stop the test on a mismatch, since the loop below uses the menu's count to index
	// labels.
	ASSERT_EQ(win->menu->CountItems(), int32(std::size(labels)));
	for (int32 i = 0; i < win->menu->CountItems(); i++)
		EXPECT_STREQ(win->menu->ItemAt(i)->Label(), labels[i]) << i;
	uint32 modifiers = 0;
	// The modifiers reported leave out Command, which menu shortcuts imply: Shift here means
	// Command+Shift+C, and 0 for Pick from Screen means Command+P.
	EXPECT_EQ(Item("Copy Color")->Shortcut(&modifiers), 'C');
	EXPECT_EQ(modifiers, uint32(B_SHIFT_KEY));
	EXPECT_EQ(Item("Paste Color")->Shortcut(&modifiers), 'V');
	EXPECT_EQ(modifiers, uint32(B_SHIFT_KEY));
	EXPECT_EQ(Item("Pick from Screen")->Shortcut(&modifiers), 'P');
	EXPECT_EQ(modifiers, 0u);
}

TEST_F(PickerExtras, CopyColorPutsTheCurrentColorOnTheClipboard)
{
	SetCurrentColor({0xab, 0x05, 0xf0, 255});
	struct Case
	{
		const char* name;
		std::function<void()> act;
	};
	const Case cases[] = {
		{"the menu item",
		 [&] {
			 Locked([&] { Item("Copy Color")->Invoke(); });
			 Sync();
		 }},
		{"Ctrl+Shift+C in a field",
		 [&] {
			 Focus(win->entry[1]);
			 Key("C", B_COMMAND_KEY | B_SHIFT_KEY);
		 }},
		{"Ctrl+C with nothing focused",
		 [&] {
			 Focus(NULL);
			 Key("c", B_COMMAND_KEY);
		 }},
		{"Ctrl+C on a slider",
		 [&] {
			 Focus(win->slider[2]);
			 Key("c", B_COMMAND_KEY);
		 }},
	};
	for (const Case& c : cases) {
		// Without this a way that copies nothing would pass on the text left by the way before it.
		SetClipboard("before");
		c.act();
		EXPECT_EQ(Clipboard(), "#ab05f0") << c.name;
	}

	// A focused field keeps copying its own selection.
	Focus(win->entry[0]);
	// Selects the field's text first; 171 is the 0xab of red in decimal, so the field's own text
	// was copied and not the whole color.
	Key("a", B_COMMAND_KEY);
	Key("c", B_COMMAND_KEY);
	EXPECT_EQ(Clipboard(), "171");
	EXPECT_EQ(Color(), (rgb_color{0xab, 0x05, 0xf0, 255}));
}

TEST_F(PickerExtras, PastedColorBecomesTheCurrentColorInEveryNotation)
{
	struct Way
	{
		const char* name;
		std::function<void()> act;
	};
	const Way ways[] = {
		{"Ctrl+V with nothing focused",
		 [&] {
			 Focus(NULL);
			 Key("v", B_COMMAND_KEY);
		 }},
		{"Ctrl+Shift+V on a slider",
		 [&] {
			 Focus(win->slider[0]);
			 Key("V", B_COMMAND_KEY | B_SHIFT_KEY);
		 }},
		{"Ctrl+V in a field",
		 [&] {
			 Focus(win->entry[2]);
			 Key("v", B_COMMAND_KEY);
		 }},
		{"the menu item",
		 [&] {
			 Locked([&] { Item("Paste Color")->Invoke(); });
			 Sync();
		 }},
	};
	const struct
	{
		int32 mode;
		const char* fields[3];
	} notations[] = {
		{MODE_FLOAT, {"0.20", "0.40", "0.80"}},
		{MODE_HEX, {"33", "66", "CC"}},
		{MODE_INTEGER, {"51", "102", "204"}},
	};
	for (const auto& notation : notations) {
		SetMode(notation.mode);
		for (const Way& way : ways) {
			// Back to black, so that a paste that does nothing cannot pass on the color of the
			// previous round.
			SetCurrentColor({0, 0, 0, 255});
			// The blanks around the color and its capital digits must not matter.
			SetClipboard("  #3366CC\n");
			// Setting black has itself made the sliders report, so the record is cleared after it;
			// the three messages counted below, one for each slider, are then the paste's own.
			win->ForgetReceived();
			way.act();
			EXPECT_EQ(Color(), kPasted) << way.name << " in mode " << notation.mode;
			EXPECT_EQ(win->Received(MSG_COLOR).size(), 3u) << way.name;
			rgb_color shown = {};
			Locked([&] { shown = win->preview->ViewColor(); });
			EXPECT_EQ(shown, kPasted) << way.name;
			for (int32 i = 0; i < 3; i++)
				EXPECT_EQ(Field(i), notation.fields[i]) << way.name << " field " << i;
		}
	}
}

TEST_F(PickerExtras, TextThatIsNoColorChangesNothingExceptAFieldsOwnPaste)
{
	const rgb_color start = {10, 20, 30, 255};
	SetCurrentColor(start);
	// "255" would suit a field but is no whole color. 10 << 20 makes 10,485,760 digits, and the
	// last text holds a valid color behind 5000 spaces, where the short run of spaces in the test
	// above is accepted.
	const std::string refused[] = {
		"hello",
		"#ff888",
		"rgb(1,2)",
		"255",
		std::string(10 << 20, '7'),
		"\xff\xfe\xc3",
		std::string(5000, ' ') + "#3366cc",
	};
	for (const std::string& text : refused) {
		SetClipboard(text);
		win->ForgetReceived();
		Focus(NULL);
		Key("v", B_COMMAND_KEY);
		Locked([&] { Item("Paste Color")->Invoke(); });
		Sync();
		EXPECT_EQ(Color(), start) << text.substr(0, 20);
		EXPECT_TRUE(win->Received(MSG_COLOR).empty()) << text.substr(0, 20);
	}

	// In a field, other text is pasted as the field would, through its filter.
	const struct
	{
		const char* clipboard;
		const char* field;
	} pastes[] = {{"2a5", "25"}, {"rgb(1,2)", "12"}, {"#ff888", "888"}};
	for (const auto& paste : pastes) {
		Focus(win->entry[1]);
		// Selects the old text so that the paste replaces it: "2a5" loses its letter and leaves
		// 25, and "#ff888" leaves 888.
		Key("a", B_COMMAND_KEY);
		SetClipboard(paste.clipboard);
		Key("v", B_COMMAND_KEY);
		EXPECT_EQ(Field(1), paste.field) << paste.clipboard;
		// The pasted text is not committed without Enter, so green stays 20 although the field
		// shows something else.
		EXPECT_EQ(Color(), start) << paste.clipboard;
	}
	// A clipboard too long to be read pastes nothing at all.
	Key("a", B_COMMAND_KEY);
	Type("9");
	// One byte above the limit. The 9 typed over the selection is still there afterwards, so no
	// part of the long text was used.
	SetClipboard(std::string(B_CLIPBOARD_TEXT_LIMIT + 1, '1'));
	Key("v", B_COMMAND_KEY);
	EXPECT_EQ(Field(1), "9");
}

TEST_F(PickerExtras, DropOnAFieldIsADropOnTheBackground)
{
	SetCurrentColor({10, 20, 30, 255});
	// The drop arrives as a B_PASTE message. With a field focused and a color on the clipboard, a
	// drop mistaken for a paste would change the field or the current color.
	Focus(win->entry[0]);
	SetClipboard("#3366cc");
	const uint8 bytes[4] = {200, 100, 50, 255};
	struct Case
	{
		const char* name;
		bool withColor;
		rgb_color back = {};
	};
	rgb_color before = {};
	Locked([&] { before = win->background->ViewColor(); });
	// The order matters: the first case expects the background the window started with, and the
	// second one changes it.
	const Case cases[] = {
		{"text only", false, before},
		{"a color", true, {200, 100, 50, 255}},
	};
	for (const Case& c : cases) {
		BMessage dropped(B_PASTE);
		if (c.withColor)
			dropped.AddData("RGBColor", B_RGB_COLOR_TYPE, bytes, 4);
		// The text names the same color as the bytes, 0xc8, 0x64 and 0x32 being 200, 100 and 50,
		// so the text-only case shows that dropped text does not color the background. The length
		// 7 leaves out the closing NUL.
		dropped.AddData("text/plain", B_MIME_TYPE, "#c86432", 7);
		const BPoint at = OnScreen(win->entry[0]->TextView(), 5, 5);
		host::Event event;
		event.type = host::EventType::Drop;
		event.where = at;
		event.offer = std::make_shared<host::Offer>(kit::OfferFromMessage(dropped));
		event.offset = BPoint(9, 9);
		headless::Inject(win, event);
		Sync();
		rgb_color back = {};
		Locked([&] { back = win->background->ViewColor(); });
		EXPECT_EQ(back, c.back) << c.name;
		EXPECT_EQ(Field(0), "10") << c.name;
		EXPECT_EQ(Color(), (rgb_color{10, 20, 30, 255})) << c.name;
		EXPECT_EQ(Clipboard(), "#3366cc") << c.name;
	}
}

TEST_F(PickerExtras, TabIntoAFieldSelectsItsTextAndAClickKeepsTheCaret)
{
	SetCurrentColor({7, 0, 0, 255});
	Focus(NULL);
	Key("\t");
	// Replaces the 7 only if Tab selected it; with a bare caret the digits would be added to it.
	Type("128\n");
	EXPECT_EQ(Field(0), "128");
	EXPECT_EQ(Color().red, 128);

	// A click places the caret where it lands: at the end here.
	Click(win->entry[1]->TextView(), 28, 5);
	Type("5\n");
	EXPECT_EQ(Field(1), "5");
	Click(win->entry[1]->TextView(), 28, 5);
	// This is the step that tells caret from selection: added at the end the 1 gives 51, while a
	// click that selected the text would leave 1.
	Type("1\n");
	EXPECT_EQ(Field(1), "51");
}

TEST_F(PickerExtras, MenuKeyAndShiftF10OpenTheMenuAtTheFocus)
{
	struct Case
	{
		const char* name;
		uint32 key;
		uint32 modifiers;
		BView* focus;
		bool opens;
	};
	const Case cases[] = {
		{"Menu on a field", B_MENU_KEY_CODE, 0, win->entry[1], true},
		{"Shift+F10 on a slider", B_F10_KEY, B_SHIFT_KEY, win->slider[2], true},
		{"Menu with nothing focused", B_MENU_KEY_CODE, 0, NULL, true},
		{"F10 alone", B_F10_KEY, 0, NULL, false},
	};
	for (const Case& c : cases) {
		Focus(c.focus);
		win->ForgetReceived();
		// Function keys share this one byte, so it is the raw key set below that tells Menu from
		// F10.
		host::Event event = headless::KeyDown("\x10");
		event.rawKey = c.key;
		event.modifiers = c.modifiers;
		headless::Inject(event);
		Sync();
		const std::vector<BMessage> opened = win->Received(MSG_MENU);
		// Stops the test on a wrong count, because opened[0] is read further down.
		ASSERT_EQ(opened.size(), c.opens ? 1u : 0u) << c.name;
		if (!c.opens)
			continue;
		BPoint point;
		ASSERT_EQ(opened[0].FindPoint("point", &point), B_OK);
		BPoint expected;
		Locked([&] {
			// Focus on a text control lies in its inner text view, so the menu opens at that
			// view's lower left corner. With no focus the point is (10, 10) in the window.
			BView* focus = c.focus == win->entry[1] ? win->entry[1]->TextView() : c.focus;
			expected = focus != NULL ? focus->ConvertToScreen(focus->Bounds().LeftBottom())
									 : win->ConvertToScreen(BPoint(10, 10));
		});
		EXPECT_EQ(point, expected) << c.name;
		EXPECT_TRUE(win->menu->IsOpen()) << c.name;
		// The keys work in it as ever: Escape closes it.
		Key("\x1b");
		EXPECT_FALSE(win->menu->IsOpen()) << c.name;
	}
}

TEST_F(PickerExtras, WheelStepsTheSliderUnderThePointer)
{
	SetCurrentColor({250, 5, 100, 255});
	struct Case
	{
		int32 channel;
		float delta;
		uint32 modifiers;
		int32 value;
	};
	// The cases build on each other. Blue goes from 100 to 101, 102, back to 101, then up three to
	// 104. With Command a notch is worth ten and stops at the ends: red 250 becomes 255, not 260,
	// and green goes from 5 to 0, then to 10.
	const Case cases[] = {
		{2, -1, 0, 101},
		{2, -1, 0, 102},
		{2, 1, 0, 101},
		{2, -3, 0, 104},
		{0, -1, B_COMMAND_KEY, 255},
		{0, -1, 0, 255},
		{1, 1, B_COMMAND_KEY, 0},
		{1, -1, B_COMMAND_KEY, 10},
	};
	for (const Case& c : cases) {
		host::Event event;
		event.type = host::EventType::MouseWheel;
		// The pointer alone picks the slider; no case gives it the focus first.
		event.where = OnScreen(win->slider[c.channel], 100, 10);
		event.wheelDelta = c.delta;
		event.modifiers = c.modifiers;
		headless::Inject(event);
		Sync();
		int32 value = 0;
		Locked([&] { value = win->slider[c.channel]->Value(); });
		EXPECT_EQ(value, c.value) << "channel " << c.channel << " delta " << c.delta;
		EXPECT_EQ(Field(c.channel), std::to_string(c.value));
	}
	EXPECT_EQ(Color(), (rgb_color{255, 10, 104, 255}));
}

// An owner that does not answer: the window goes on with the mouse, a burst
// of pastes asks the host for one answer per window, and what was typed after
// the paste lands after the pasted text.
TEST_F(PickerExtras, PastesWaitingForTheOwnerHoldNothingUp)
{
	SetCurrentColor({0, 0, 0, 255});
	headless::HoldClipboard(true);
	Focus(NULL);
	// The host keeps a running count, so the test compares against its value before the burst.
	const int32 asked = headless::ClipboardRequests();
	for (int32 i = 0; i < 8; i++)
		Key("v", B_COMMAND_KEY);
	// All eight pastes reach the host as requests, yet after the release there are three color
	// messages, one paste's worth, where eight separate answers would give 24.
	EXPECT_EQ(headless::ClipboardRequests() - asked, 8);
	Click(win->slider[1], 130, 10);
	EXPECT_EQ(Color().green, 128) << "a click while the pastes wait";

	// Set while the pastes wait, so this is the text they get on release. It also replaces the
	// green of 128 that the click has just set.
	SetClipboard("#3366cc");
	win->ForgetReceived();
	headless::HoldClipboard(false);
	Sync();
	EXPECT_EQ(Color(), kPasted);
	EXPECT_EQ(win->Received(MSG_COLOR).size(), 3u) << "the pastes were answered once";

	headless::HoldClipboard(true);
	Focus(win->entry[0]);
	Key("a", B_COMMAND_KEY);
	SetClipboard("1");
	Key("v", B_COMMAND_KEY);
	// Typed while the paste still waits. Were it handled at once, it would replace the selection
	// and the paste would follow it, giving 21 instead of 12.
	Type("2");
	headless::HoldClipboard(false);
	Sync();
	EXPECT_EQ(Field(0), "12");
}

} // namespace

// Input while a paste waits for its answer gives what the same input gives
// with no paste in flight: each run once at once, once held back, then compared.
TEST_F(PickerExtras, InputDuringAPasteKeepsItsOrder)
{
	const struct
	{
		const char* name;
		std::function<void()> input;
	} cases[] = {
		{"Command+Shift+V, a click in a field, Command+A, 1",
		 [&] {
			 Key("V", B_COMMAND_KEY | B_SHIFT_KEY);
			 Click(win->entry[1]->TextView(), 3, 3);
			 Key("a", B_COMMAND_KEY);
			 Type("1");
		 }},
		{"Command+V in a field, 7, a click in another, Command+A, 8",
		 [&] {
			 Focus(win->entry[0]->TextView());
			 Key("a", B_COMMAND_KEY);
			 // The clipboard holds "5", which is no color, so the field takes it as text. The 7
			 // belongs behind it in the red field, and the 8 alone in the blue one.
			 Key("v", B_COMMAND_KEY);
			 Type("7");
			 Click(win->entry[2]->TextView(), 3, 3);
			 Key("a", B_COMMAND_KEY);
			 Type("8");
		 }},
	};
	for (const auto& c : cases) {
		std::string fields[2][3];
		// Run 0 gets its answer at once and is the reference; run 1 holds it back until the input
		// is done.
		for (int32 held = 0; held < 2; held++) {
			// Both runs start with no focus, 50 in each channel and the same clipboard, so the
			// hold is the one thing that differs.
			Focus(NULL);
			SetCurrentColor({50, 50, 50, 255});
			SetClipboard("5");
			headless::HoldClipboard(held == 1);
			c.input();
			// Must come before Sync and the reading of the fields, so that the input waiting
			// behind the paste has been handled by then.
			headless::HoldClipboard(false);
			Sync();
			for (int32 i = 0; i < 3; i++)
				fields[held][i] = Field(i);
		}
		for (int32 i = 0; i < 3; i++)
			EXPECT_EQ(fields[1][i], fields[0][i]) << c.name << ", field " << i;
	}
	// Comparing two runs proves little if neither typed anything, so this pins one result to a
	// known value.
	EXPECT_EQ(Field(2), "8") << "the last case typed into the blue field";
}
