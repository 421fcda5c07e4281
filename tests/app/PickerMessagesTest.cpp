/*
 * Drives a started picker window with messages, control actions and injected input, then checks
 * what it shows: color, mode, slider values and masks, field text, preview and menu. Window state
 * is mostly read and set inside Locked, so the window's thread cannot change it midway. Checks
 * directly after Post rely on the message having been handled by then, while Invoke and Inject
 * need an explicit Sync. Where messages are counted, ForgetReceived comes first, so that only
 * those of the step under test remain.
 */
#include "PickerFixture.h"

#include "BackgroundView.h"
#include "ColorControl.h"
#include "ColorView.h"
#include "Notation.h"

#include <MenuItem.h>
#include <PopUpMenu.h>
#include <TextControl.h>

#include "host/headless/HeadlessHost.h"

namespace {

class PickerMessages : public PickerFixture
{
protected:
	void SetUp() override
	{
		PickerFixture::SetUp();
		Start();
		// Tests build on this starting state without setting it: integer mode, an opaque black
		// color and "0" in the fields.
		Sync();
	}

	BMessage Mode(int32 index)
	{
		BMessage message(MSG_MODE);
		message.AddInt32("index", index);
		return message;
	}

	// The pointer travels as a bare address, so callers convert a slider or field to BControl*
	// first; the address of a base class may differ from that of the whole object.
	BMessage ColorFrom(const void* source, int32 value)
	{
		BMessage message(MSG_COLOR);
		message.AddInt32("be:value", value);
		message.AddPointer("source", source);
		return message;
	}

	// Commits a field as the text control does on Enter.
	void Commit(int32 field, const char* text)
	{
		Locked([&] {
			win->entry[field]->SetText(text);
			win->entry[field]->Invoke();
		});
		// Must stay outside the lock: the window's thread needs it to handle the message that
		// Invoke sent.
		Sync();
	}

	size_t ColorMessages() { return win->Received(MSG_COLOR).size(); }
};

// A mask or view color still equal to this was left alone by the step; alpha 4 tells it from the
// opaque starting color.
const rgb_color kSentinel = {1, 2, 3, 4};

TEST_F(PickerMessages, ShortcutsStepTheFocusedSliderByTen)
{
	struct Case
	{
		uint32 what;
		int32 from;
		int32 to;
		bool reports;
	};
	// Steps stop at the ends of the range: 250 + 10 gives 255 and 7 - 10 gives 0. A slider already
	// at its end does not change, so it must not report either.
	const Case cases[] = {
		{MSG_RIGHT, 250, 255, true}, {MSG_RIGHT, 255, 255, false}, {MSG_RIGHT, 240, 250, true},
		{MSG_RIGHT, 245, 255, true}, {MSG_LEFT, 7, 0, true},	   {MSG_LEFT, 0, 0, false},
		{MSG_LEFT, 11, 1, true},	 {MSG_LEFT, 10, 0, true},
	};
	for (const Case& c : cases) {
		Locked([&] {
			win->slider[1]->MakeFocus(true);
			win->slider[1]->SetValue(c.from);
		});
		win->ForgetReceived();
		Post(BMessage(c.what));
		Locked([&] {
			EXPECT_EQ(win->slider[1]->Value(), c.to) << c.from;
			// The field follows the slider through the MSG_COLOR report, so its text is compared
			// only when one is due.
			if (c.reports) {
				EXPECT_STREQ(win->entry[1]->Text(), FormatChannel(c.to, MODE_INTEGER).String());
			}
		});
		EXPECT_EQ(ColorMessages(), c.reports ? 1u : 0u) << c.from;
	}
}

TEST_F(PickerMessages, ShortcutsDoNothingWhileATextFieldHasTheFocus)
{
	Locked([&] {
		win->slider[0]->SetValue(100);
		win->entry[0]->MakeFocus(true);
	});
	win->ForgetReceived();
	Post(BMessage(MSG_LEFT));
	Post(BMessage(MSG_RIGHT));
	Locked([&] { EXPECT_EQ(win->slider[0]->Value(), 100); });
	// The value alone would not prove this: a step left and one right cancel out, 100 to 90 to
	// 100.
	EXPECT_EQ(ColorMessages(), 0u);
}

TEST_F(PickerMessages, ModeSwitchReformatsTheFieldsAndMovesTheMark)
{
	Locked([&] { win->color = rgb_color{18, 52, 171, 255}; });
	struct Case
	{
		int32 index;
		const char* texts[3];
	};
	// 18, 52 and 171 are 0x12, 0x34 and 0xAB, and divided by 255 they round to 0.07, 0.20 and
	// 0.67. Hex appears twice so that it is entered from integer and from float.
	const Case cases[] = {
		{MODE_HEX, {"12", "34", "AB"}},
		{MODE_FLOAT, {"0.07", "0.20", "0.67"}},
		{MODE_HEX, {"12", "34", "AB"}},
		{MODE_INTEGER, {"18", "52", "171"}},
	};
	for (const Case& c : cases) {
		Post(Mode(c.index));
		Locked([&] {
			EXPECT_EQ(win->mode, c.index);
			for (int32 i = 0; i < 3; i++) {
				EXPECT_STREQ(win->entry[i]->Text(), c.texts[i]) << c.index;
				EXPECT_EQ(win->modeItem[i]->IsMarked(), i == c.index) << c.index;
			}
		});
	}
	// The texts must not be read back on a switch: green shows as 0.20 in float mode, and 0.20 *
	// 255 is 51, not 52.
	Locked([&] { EXPECT_EQ(win->color, (rgb_color{18, 52, 171, 255})); });
	EXPECT_EQ(ColorMessages(), 0u);
}

TEST_F(PickerMessages, SameModeAgainKeepsUncommittedText)
{
	Locked([&] { win->entry[2]->TextView()->SetText("9"); });
	Post(Mode(MODE_INTEGER));
	// Blue is still 0, so reformatting the field would have replaced the "9" with "0".
	Locked([&] { EXPECT_STREQ(win->entry[2]->Text(), "9"); });
}

TEST_F(PickerMessages, HexModeRefusesAPointInEveryField)
{
	// Float mode accepts a point, so passing through it shows that hex mode withdraws that
	// permission.
	Post(Mode(MODE_FLOAT));
	Post(Mode(MODE_HEX));
	Locked([&] {
		for (BTextControl* field : win->entry) {
			BTextView* text = field->TextView();
			text->SetText("");
			text->Insert(".");
			EXPECT_STREQ(text->Text(), "");
			text->Insert("a");
			text->Insert("F");
			text->Insert("0");
			// The "0" is refused because a hex field holds two characters at most.
			EXPECT_STREQ(text->Text(), "aF");
		}
	});
}

TEST_F(PickerMessages, OutOfRangeModeIndexIsIgnored)
{
	// Besides the neighbors of the valid range 0 to 2, these catch narrowing: the low 16 bits of
	// 0x80000000 are 0, which would be a valid index.
	for (int32 index : {-1, 3, 65535, int32(0x80000000)}) {
		Post(Mode(index));
		Locked([&] {
			EXPECT_EQ(win->mode, MODE_INTEGER) << index;
			EXPECT_TRUE(win->modeItem[MODE_INTEGER]->IsMarked()) << index;
		});
	}
	Post(BMessage(MSG_MODE)); // no "index" at all
	Locked([&] { EXPECT_EQ(win->mode, MODE_INTEGER); });
}

TEST_F(PickerMessages, CommittedTextComesBackInCanonicalForm)
{
	struct Case
	{
		int32 mode;
		const char* typed;
		int32 value;
		const char* shown;
	};
	// 300 is clamped to 255. 0.50 * 255 is 127.5, cut to 127, which still shows as 0.50. Empty
	// text counts as 0, and a single hex digit is padded.
	const Case cases[] = {
		{MODE_INTEGER, "300", 255, "255"}, {MODE_INTEGER, "007", 7, "7"},
		{MODE_FLOAT, "0.50", 127, "0.50"}, {MODE_FLOAT, "", 0, "0.00"},
		{MODE_HEX, "f", 15, "0F"},
	};
	for (const Case& c : cases) {
		Post(Mode(c.mode));
		Locked([&] {
			win->slider[1]->SetMask(kSentinel);
			win->slider[2]->SetMask(kSentinel);
		});
		Commit(0, c.typed);
		Locked([&] {
			EXPECT_EQ(win->slider[0]->Value(), c.value) << c.typed;
			EXPECT_EQ(win->color.red, c.value) << c.typed;
			EXPECT_STREQ(win->entry[0]->Text(), c.shown) << c.typed;
			EXPECT_EQ(win->slider[1]->mask, win->color) << c.typed;
			EXPECT_EQ(win->slider[2]->mask, win->color) << c.typed;
			EXPECT_EQ(win->preview->ViewColor(), win->color) << c.typed;
		});
		// Drawn at once: column 0 of the green and blue gradients, and the preview.
		for (BPoint p : {BPoint(52, 40), BPoint(52, 65), BPoint(355, 45)})
			EXPECT_EQ(host::headless::PixelAt(win, int32(p.x), int32(p.y)).red, c.value)
				<< c.typed << " at " << p.x << ", " << p.y;
	}
}

TEST_F(PickerMessages, TextFromAnUnknownSourceIsIgnored)
{
	BMessage stray(MSG_TEXT);
	stray.AddPointer("source", win);
	// SetText without Invoke leaves the 77 uncommitted, so it reaches the slider only if a stray
	// message is taken for this field's.
	Locked([&] { win->entry[0]->SetText("77"); });
	win->ForgetReceived();
	Post(stray);
	Post(BMessage(MSG_TEXT));
	Locked([&] { EXPECT_EQ(win->slider[0]->Value(), 0); });
	EXPECT_EQ(ColorMessages(), 0u);
}

TEST_F(PickerMessages, SliderReportUpdatesItsChannelFieldAndTheOtherSliders)
{
	Post(Mode(MODE_FLOAT));
	Locked([&] {
		win->entry[0]->SetText("x");
		win->entry[2]->SetText("y");
		for (ColorControl* slider : win->slider)
			slider->SetMask(kSentinel);
	});
	// The slider itself still stands at 0, so the 200 must come from the message; 200 / 255 is
	// 0.784, shown as "0.78".
	Post(ColorFrom(static_cast<BControl*>(win->slider[1]), 200));
	Locked([&] {
		EXPECT_EQ(win->color, (rgb_color{0, 200, 0, 255}));
		EXPECT_STREQ(win->entry[1]->Text(), "0.78");
		EXPECT_STREQ(win->entry[0]->Text(), "x");
		EXPECT_STREQ(win->entry[2]->Text(), "y");
		EXPECT_EQ(win->slider[0]->mask, win->color);
		EXPECT_EQ(win->slider[2]->mask, win->color);
		EXPECT_EQ(win->slider[1]->mask, kSentinel) << "the moving slider keeps its mask";
		EXPECT_EQ(win->preview->ViewColor(), win->color);
	});
}

TEST_F(PickerMessages, ReportFromAnythingButASliderOnlyRedrawsThePreview)
{
	BMessage noSource(MSG_COLOR);
	noSource.AddInt32("be:value", 99);
	const BMessage reports[] = {
		ColorFrom(static_cast<BControl*>(win->entry[0]), 99),
		noSource,
	};
	for (const BMessage& report : reports) {
		Locked([&] {
			// With a wrong preview color set beforehand, the check below proves that the report
			// restored it.
			win->preview->SetViewColor(kSentinel);
			for (ColorControl* slider : win->slider)
				slider->SetMask(kSentinel);
		});
		Post(report);
		Locked([&] {
			EXPECT_EQ(win->color, (rgb_color{0, 0, 0, 255}));
			EXPECT_EQ(win->preview->ViewColor(), win->color);
			for (int32 i = 0; i < 3; i++) {
				EXPECT_EQ(win->slider[i]->mask, kSentinel);
				EXPECT_STREQ(win->entry[i]->Text(), "0");
			}
		});
	}
}

TEST_F(PickerMessages, ModeItemsReportTheirPosition)
{
	Locked([&] { win->modeItem[MODE_HEX]->Invoke(); });
	Sync();
	std::vector<BMessage> modes = win->Received(MSG_MODE);
	// Stops the test here, since back() on an empty vector is undefined.
	ASSERT_FALSE(modes.empty());
	int32 index = -1;
	EXPECT_EQ(modes.back().FindInt32("index", &index), B_OK);
	EXPECT_EQ(index, MODE_HEX);
	Locked([&] { EXPECT_EQ(win->mode, MODE_HEX); });
}

TEST_F(PickerMessages, MenuMessageOpensTheMenuAndReturns)
{
	BMessage open(MSG_MENU);
	open.AddPoint("point", BPoint(300, 290));
	Post(open);
	EXPECT_TRUE(win->menu->IsOpen());
	// Closed again so that the last check can tell that a message without a point opens nothing.
	Locked([&] { win->menu->Close(); });
	Sync();

	Post(BMessage(MSG_MENU)); // no point: ignored
	EXPECT_FALSE(win->menu->IsOpen());
}

// The background and the shortcuts, driven through the host as a user would:
// what reaches the window is the message of each.
TEST_F(PickerMessages, BackgroundPressesAndShortcutsArriveAsTheirMessages)
{
	namespace headless = host::headless;
	struct Case
	{
		const char* name;
		host::Event event;
		uint32 what; // 0: nothing reaches the window
	};
	// Same order as the codes array below, as one index serves both.
	const char* const kNames[] = {"menu", "left", "rght"};
	// The window's content starts at (200, 200): view point (100, 90) is (300, 290).
	const BPoint press(300, 290);
	const Case cases[] = {
		{"secondary button", headless::MouseDown(press, B_SECONDARY_MOUSE_BUTTON), MSG_MENU},
		{"both buttons",
		 headless::MouseDown(press, B_PRIMARY_MOUSE_BUTTON | B_SECONDARY_MOUSE_BUTTON), MSG_MENU},
		{"primary button", headless::MouseDown(press, B_PRIMARY_MOUSE_BUTTON), 0},
		{"Command+Left", headless::KeyDown("\x1c", B_COMMAND_KEY), MSG_LEFT},
		{"Command+Right", headless::KeyDown("\x1d", B_COMMAND_KEY), MSG_RIGHT},
	};
	for (const Case& c : cases) {
		win->ForgetReceived();
		// A quick click: the button is up again before the press is handled,
		// and the press must still see it.
		headless::Inject(c.event);
		headless::Inject(headless::MouseUp(press));
		Sync();
		const uint32 codes[] = {MSG_MENU, MSG_LEFT, MSG_RIGHT};
		for (int32 i = 0; i < 3; i++) {
			// All three codes are checked in every case, so a wrong or additional message fails
			// too; 0 matches none of them.
			EXPECT_EQ(win->Received(codes[i]).size(), codes[i] == c.what ? 1u : 0u)
				<< c.name << ": " << kNames[i];
		}
		if (c.what == MSG_MENU) {
			BPoint point;
			EXPECT_EQ(win->Received(MSG_MENU)[0].FindPoint("point", &point), B_OK);
			EXPECT_EQ(point, press) << c.name;
			// An open menu must not be left to take the next case's input.
			Locked([&] { win->menu->Close(); });
			Sync();
		}
	}
}

} // namespace
