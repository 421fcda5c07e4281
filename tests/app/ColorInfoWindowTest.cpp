// The Color Info window beside the picker: one window, rows that follow the
// current color whatever sets it, copies from the rows, the format Copy
// Color uses, the field that takes a color, and what the settings keep.
#include "PickerFixture.h"

#include "ColorControl.h"
#include "ColorField.h"
#include "ColorInfoWindow.h"
#include "Contrast.h"
#include "ContrastRow.h"
#include "FormatRow.h"

#include <Accessible.h>
#include <MenuItem.h>
#include <PopUpMenu.h>
#include <TextControl.h>
#include <TextView.h>

#include "accessibility/AccessibleIds.h"
#include "gfx/PixelBuffer.h"
#include "host/headless/HeadlessHost.h"
#include "interface/AccessibilityHooks.h"

#include <cstring>
#include <functional>
#include <string>

namespace headless = host::headless;

namespace {

const rgb_color kBlue = {0x33, 0x66, 0x99, 255};
const rgb_color kGray = {216, 216, 216, 255};

std::string Text(rgb_color color, color_format format)
{
	return FormatColor(color, format).String();
}

class ColorInfo : public PickerFixture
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
		headless::SetPickAvailable(false);
		PickerFixture::TearDown();
	}

	ColorInfoWindow* Open()
	{
		Post(BMessage(MSG_INFO));
		ColorInfoWindow* info = Info();
		EXPECT_NE(info, nullptr) << "no Color Info window";
		return info;
	}

	// The picker's Color Info window while it lives.
	ColorInfoWindow* Info()
	{
		BLooper* looper = NULL;
		Locked([&] { win->info.Target(&looper); });
		return dynamic_cast<ColorInfoWindow*>(looper);
	}

	template <typename Work> void InInfo(ColorInfoWindow* info, Work work)
	{
		ASSERT_TRUE(info->Lock());
		work();
		info->Unlock();
	}

	std::string RowText(ColorInfoWindow* info, color_format format)
	{
		std::string text;
		InInfo(info, [&] { text = info->Row(format)->Text().String(); });
		return text;
	}

	void Key(const BWindow* target, const char* bytes, uint32 modifiers = 0)
	{
		headless::Inject(target, headless::KeyDown(bytes, modifiers));
		headless::Inject(target, headless::KeyUp(bytes, modifiers));
		Sync();
	}

	void Type(const BWindow* target, const char* text)
	{
		for (const char* c = text; *c != '\0'; c++) {
			const char one[2] = {*c, '\0'};
			Key(target, one);
		}
	}

	// Types into the info window's field over whatever it held, then Return.
	void Enter(ColorInfoWindow* info, const char* text)
	{
		InInfo(info, [&] {
			info->Entry()->MakeFocus(true);
			info->Entry()->TextView()->SelectAll();
		});
		Type(info, text);
		Key(info, "\n");
	}

	void ClickRow(ColorInfoWindow* info, color_format format,
				  uint32 buttons = B_PRIMARY_MOUSE_BUTTON)
	{
		BPoint at;
		InInfo(info, [&] { at = info->Row(format)->ConvertToScreen(BPoint(100, 8)); });
		headless::Inject(headless::MouseDown(at, buttons));
		headless::Inject(headless::MouseUp(at));
		Sync();
	}

	void Drop(BPoint inPicker, rgb_color color)
	{
		BMessage drop(B_PASTE);
		AddColorField(&drop, "RGBColor", color);
		drop.AddPoint("_drop_point_", win->ConvertToScreen(inPicker));
		Post(drop);
	}

	void SetClipboard(const std::string& text)
	{
		host::Display::Get().SetClipboard(text.data(), int32(text.size()));
	}

	std::string Clipboard() { return headless::Clipboard().String(); }

	// Every row reads the color as the formats write it, and the contrast rows
	// measure it against the background, white and black.
	void ExpectShown(ColorInfoWindow* info, rgb_color color, rgb_color back, const char* what)
	{
		InInfo(info, [&] {
			for (int32 i = 0; i < FORMAT_COUNT; i++) {
				EXPECT_EQ(info->Row(color_format(i))->Text(), FormatColor(color, color_format(i)))
					<< what << ", row " << ColorFormatName(color_format(i));
			}
			const rgb_color against[3] = {back, {255, 255, 255, 255}, {0, 0, 0, 255}};
			for (int32 i = 0; i < 3; i++) {
				const BString ratio = FormatContrastRatio(ContrastRatio(color, against[i]));
				EXPECT_EQ(std::strncmp(info->Contrast(i)->RatioText().String(), ratio.String(),
									   size_t(ratio.Length())),
						  0)
					<< what << ", contrast row " << i << ": "
					<< info->Contrast(i)->RatioText().String();
				const double measured = ContrastRatio(color, against[i]);
				for (int32 level = 0; level < CONTRAST_LEVEL_COUNT; level++) {
					const bool passes = ContrastPasses(measured, contrast_level(level));
					const std::string verdict =
						info->Contrast(i)->Verdict(contrast_level(level)).String();
					EXPECT_TRUE(verdict.ends_with(passes ? ": pass" : ": fail"))
						<< what << ", contrast row " << i << ": " << verdict;
				}
			}
		});
	}
};

TEST_F(ColorInfo, MenuItemAndCtrlIOpenOneWindowBesideThePicker)
{
	int32 index = 0;
	while (index < win->menu->CountItems() &&
		   std::strcmp(win->menu->ItemAt(index)->Label(), "Pick from Screen") != 0)
		index++;
	BMenuItem* item = win->menu->ItemAt(index + 1);
	ASSERT_NE(item, nullptr);
	EXPECT_STREQ(item->Label(), "Color Info...");
	uint32 modifiers = 1;
	EXPECT_EQ(item->Shortcut(&modifiers), 'I');
	EXPECT_EQ(modifiers, 0u);

	Key(win, "i", B_COMMAND_KEY);
	ColorInfoWindow* info = Info();
	ASSERT_NE(info, nullptr);
	BRect pickerFrame;
	Locked([&] { pickerFrame = win->Frame(); });
	InInfo(info, [&] {
		EXPECT_STREQ(info->Title(), "Color Info");
		EXPECT_NE(info->Flags() & B_NOT_RESIZABLE, 0u);
		EXPECT_GT(info->Frame().left, pickerFrame.right);
		EXPECT_EQ(info->Frame().top, pickerFrame.top);
	});
	ExpectShown(info, {0, 0, 0, 255}, kGray, "at opening");

	// A second press raises the same window.
	Locked([&] { win->Activate(); });
	Sync();
	Locked([&] { item->Invoke(); });
	Sync();
	EXPECT_EQ(Info(), info);
	EXPECT_EQ(headless::ActiveWindow(), info);

	// Closed by the user, it is gone, and the next press opens a new one.
	headless::Inject(info, headless::CloseRequest());
	Sync();
	EXPECT_EQ(Info(), nullptr);
	EXPECT_EQ(Color(), (rgb_color{0, 0, 0, 255}));
	EXPECT_NE(Open(), nullptr);
}

TEST_F(ColorInfo, RowsFollowTheCurrentColorWhateverSetsIt)
{
	ColorInfoWindow* info = Open();
	ASSERT_NE(info, nullptr);
	headless::SetPickAvailable(true);
	struct Way
	{
		const char* name;
		rgb_color color;
		std::function<void(rgb_color)> act;
	};
	const Way ways[] = {
		{"the sliders",
		 {0x12, 0x80, 0xfe, 255},
		 [&](rgb_color c) {
			 Locked([&] {
				 const int32 channels[3] = {c.red, c.green, c.blue};
				 for (int32 i = 0; i < 3; i++) {
					 win->slider[i]->SetValue(channels[i]);
					 win->slider[i]->Invoke();
				 }
			 });
			 Sync();
		 }},
		{"a channel field",
		 {0x12, 0x80, 0x07, 255},
		 [&](rgb_color) {
			 Locked([&] {
				 win->entry[2]->SetText("7");
				 win->entry[2]->Invoke();
			 });
			 Sync();
		 }},
		{"a drop on the preview",
		 {0xff, 0xff, 0xff, 255},
		 [&](rgb_color c) { Drop(BPoint(355, 45), c); }},
		{"Paste Color",
		 {0x33, 0x66, 0xcc, 255},
		 [&](rgb_color) {
			 SetClipboard("#3366cc");
			 Key(win, "V", B_COMMAND_KEY | B_SHIFT_KEY);
		 }},
		{"a pick",
		 {0x77, 0x77, 0x77, 255},
		 [&](rgb_color c) {
			 Key(win, "p", B_COMMAND_KEY);
			 headless::PickEnd(true, c);
			 Sync();
		 }},
		{"the info window's field", kBlue, [&](rgb_color) { Enter(info, "#336699"); }},
	};
	for (const Way& way : ways) {
		way.act(way.color);
		EXPECT_EQ(Color(), way.color) << way.name;
		ExpectShown(info, way.color, kGray, way.name);
	}
	EXPECT_EQ(RowText(info, FORMAT_HEX), "#336699");
	EXPECT_EQ(RowText(info, FORMAT_HSL), "hsl(210, 50%, 40%)");

	// The background color counts for the first contrast row only.
	const rgb_color back = {10, 20, 30, 255};
	Drop(BPoint(200, 90), back);
	ExpectShown(info, kBlue, back, "a drop on the background");
}

TEST_F(ColorInfo, ClickOrReturnOnARowCopiesItsText)
{
	Drop(BPoint(355, 45), kBlue);
	ColorInfoWindow* info = Open();
	ASSERT_NE(info, nullptr);

	SetClipboard("before");
	ClickRow(info, FORMAT_HSV);
	EXPECT_EQ(Clipboard(), Text(kBlue, FORMAT_HSV));

	// Tab from the field reaches the first row; the arrows move on and wrap.
	struct Case
	{
		std::vector<const char*> keys;
		color_format copied;
	};
	const Case cases[] = {
		{{"\t"}, FORMAT_HEX},
		{{"\t", "\x1f", "\x1f"}, FORMAT_RGB_PERCENT},
		{{"\t", "\x1e"}, FORMAT_NAME},
		{{"\t", "\x1e", "\x1f", "\x1f"}, FORMAT_RGB},
	};
	for (const Case& c : cases) {
		InInfo(info, [&] { info->Entry()->MakeFocus(true); });
		for (const char* key : c.keys)
			Key(info, key);
		SetClipboard("before");
		Key(info, "\n");
		EXPECT_EQ(Clipboard(), RowText(info, c.copied)) << ColorFormatName(c.copied);
	}
	EXPECT_EQ(Color(), kBlue);
}

TEST_F(ColorInfo, ChosenRowIsWhatCopyColorWrites)
{
	Drop(BPoint(355, 45), kBlue);
	ColorInfoWindow* info = Open();
	ASSERT_NE(info, nullptr);

	auto chosen = [&] {
		std::vector<color_format> marked;
		InInfo(info, [&] {
			for (int32 i = 0; i < FORMAT_COUNT; i++) {
				if (info->Row(color_format(i))->IsChosen())
					marked.push_back(color_format(i));
			}
		});
		return marked;
	};
	auto copyColor = [&] {
		SetClipboard("before");
		Key(win, "C", B_COMMAND_KEY | B_SHIFT_KEY);
		return Clipboard();
	};
	EXPECT_EQ(chosen(), std::vector<color_format>{FORMAT_HEX});
	EXPECT_EQ(copyColor(), "#336699");

	ClickRow(info, FORMAT_HSL, B_SECONDARY_MOUSE_BUTTON);
	EXPECT_EQ(chosen(), std::vector<color_format>{FORMAT_HSL});
	EXPECT_EQ(copyColor(), "hsl(210, 50%, 40%)");

	// Space on the focused row chooses it too.
	InInfo(info, [&] { info->Row(FORMAT_CMYK)->MakeFocus(true); });
	Key(info, " ");
	EXPECT_EQ(chosen(), std::vector<color_format>{FORMAT_CMYK});
	EXPECT_EQ(copyColor(), Text(kBlue, FORMAT_CMYK));
	// Ctrl+C with nothing focused in the picker is Copy Color as well.
	Locked([&] {
		if (BView* focus = win->CurrentFocus())
			focus->MakeFocus(false);
	});
	SetClipboard("before");
	Key(win, "c", B_COMMAND_KEY);
	EXPECT_EQ(Clipboard(), Text(kBlue, FORMAT_CMYK));
}

TEST_F(ColorInfo, EnteredTextBecomesTheCurrentColorOrIsRefused)
{
	ColorInfoWindow* info = Open();
	ASSERT_NE(info, nullptr);
	auto refused = [&] {
		bool result = false;
		InInfo(info, [&] { result = info->IsRefused(); });
		return result;
	};

	const struct
	{
		const char* text;
		rgb_color color;
	} accepted[] = {
		{"#336699", kBlue},
		{"rgb(1, 2, 3)", {1, 2, 3, 255}},
		{"hsl(210, 50%, 40%)", kBlue},
		{"steelblue", {0x46, 0x82, 0xb4, 255}},
	};
	for (const auto& c : accepted) {
		Enter(info, c.text);
		EXPECT_EQ(Color(), c.color) << c.text;
		EXPECT_FALSE(refused()) << c.text;
		ExpectShown(info, c.color, kGray, c.text);
	}

	win->ForgetReceived();
	// "\b" empties the field.
	for (const char* text : {"rgb(1,2)", "#ff888", "hello", "\b"}) {
		Enter(info, text);
		EXPECT_EQ(Color(), (rgb_color{0x46, 0x82, 0xb4, 255})) << text;
		EXPECT_TRUE(refused()) << "'" << text << "'";
	}
	EXPECT_TRUE(win->Received(MSG_COLOR).empty());
	EXPECT_TRUE(win->Received(MSG_INFO_ENTERED).empty());

	// Refused until edited: Return again keeps the mark, a key typed clears it.
	Enter(info, "nope");
	Key(info, "\n");
	EXPECT_TRUE(refused());
	Key(info, "x");
	EXPECT_FALSE(refused());
}

// A reader's edit is typed, as the user's keys type: it ends a refusal, and
// the color changes only once Return enters it.
TEST_F(ColorInfo, AReadersEditIsTypedAndReturnEntersIt)
{
	ColorInfoWindow* info = Open();
	ASSERT_NE(info, nullptr);
	Enter(info, "nope");
	uint32 field = 0;
	bool refused = false;
	InInfo(info, [&] {
		field = kit::accessibility::IdOf(info->Entry()->TextView(), -1);
		refused = info->IsRefused();
	});
	ASSERT_TRUE(refused);
	const rgb_color before = Color();

	BMessage edit(kit::accessibility::kMsgAccessible);
	edit.AddInt32("id", int32(field));
	edit.AddInt32("op", kit::accessibility::kOpEditText);
	edit.AddInt32("edit", B_ACCESSIBLE_SET_TEXT);
	edit.AddInt32("start", 0);
	edit.AddInt32("end", 0);
	edit.AddString("text", "#336699");
	info->PostMessage(&edit);
	Sync();
	std::string text;
	InInfo(info, [&] {
		text = info->Entry()->Text();
		refused = info->IsRefused();
	});
	EXPECT_EQ(text, "#336699");
	EXPECT_FALSE(refused);
	EXPECT_EQ(Color(), before);
	Key(info, "\n");
	EXPECT_EQ(Color(), kBlue);
}

TEST_F(ColorInfo, SettingsAtTheirDefaultsAreTheClassicFile)
{
	Stop();
	const std::string untouched = ReadSettings();

	// The file the classic picker writes for this state: the sixteen fields alone.
	BMessage classic(1);
	for (int32 i = 0; i < kWellCount; i++) {
		BString name;
		name << i;
		AddColorField(&classic, name.String(), {0, 0, 0, 255});
	}
	AddColorField(&classic, "color", {0, 0, 0, 255});
	AddColorField(&classic, "back", kGray);
	classic.AddInt32("mode", 2);
	std::string bytes(size_t(classic.FlattenedSize()), '\0');
	ASSERT_EQ(classic.Flatten(bytes.data(), ssize_t(bytes.size())), B_OK);
	EXPECT_EQ(untouched, bytes);

	// Opened, another format chosen and hex again, closed: the same file.
	Start();
	Sync();
	ColorInfoWindow* info = Open();
	ASSERT_NE(info, nullptr);
	ClickRow(info, FORMAT_LAB, B_SECONDARY_MOUSE_BUTTON);
	ClickRow(info, FORMAT_HEX, B_SECONDARY_MOUSE_BUTTON);
	headless::Inject(info, headless::CloseRequest());
	Sync();
	Stop();
	EXPECT_EQ(ReadSettings(), bytes);
}

TEST_F(ColorInfo, ChosenFormatAndOpenWindowComeBack)
{
	ColorInfoWindow* info = Open();
	ASSERT_NE(info, nullptr);
	ClickRow(info, FORMAT_OKLCH, B_SECONDARY_MOUSE_BUTTON);
	// The application quitting closes the window, which stays open for next time.
	Stop();

	Start();
	Sync();
	info = Info();
	ASSERT_NE(info, nullptr) << "the window open at the last quit did not come back";
	InInfo(info, [&] { EXPECT_TRUE(info->Row(FORMAT_OKLCH)->IsChosen()); });
	SetClipboard("before");
	Key(win, "C", B_COMMAND_KEY | B_SHIFT_KEY);
	EXPECT_EQ(Clipboard(), Text({0, 0, 0, 255}, FORMAT_OKLCH));

	// Closed by the user: the next start has no window, and the format stays.
	headless::Inject(info, headless::CloseRequest());
	Sync();
	Stop();
	Start();
	Sync();
	EXPECT_EQ(Info(), nullptr);
	Locked([&] { EXPECT_EQ(win->copyFormat, FORMAT_OKLCH); });
}

TEST_F(ColorInfo, SavedFieldsThatAreNotOursAreIgnored)
{
	Stop();
	const struct
	{
		const char* name;
		std::function<void(BMessage*)> add;
	} cases[] = {
		{"an unknown format", [](BMessage* m) { m->AddString("format", "hsl2"); }},
		{"a format of another type", [](BMessage* m) { m->AddInt32("format", FORMAT_HSL); }},
		{"the window closed", [](BMessage* m) { m->AddBool("info", false); }},
		{"the window as a number", [](BMessage* m) { m->AddInt32("info", 1); }},
	};
	for (const auto& c : cases) {
		BMessage saved(1);
		c.add(&saved);
		WriteSettings(saved);
		Start();
		Sync();
		EXPECT_EQ(Info(), nullptr) << c.name;
		Locked([&] { EXPECT_EQ(win->copyFormat, FORMAT_HEX) << c.name; });
		Stop();
	}
}

// Text and swatches on the device's grid, and a row whose text got shorter
// wiped where the longer text was.
TEST_F(ColorInfo, DrawsWhatChangedAtEveryScale)
{
	for (int32 scale : {1, 2}) {
		Stop();
		headless::SetScale(scale);
		Start();
		Sync();
		Drop(BPoint(355, 45), kBlue);
		ColorInfoWindow* info = Open();
		ASSERT_NE(info, nullptr);

		// Device pixels of a window rectangle with no color but the panel's.
		auto blank = [&](BRect r) {
			const gfx::PixelBuffer shot = headless::Snapshot(info);
			for (int32 y = int32(r.top) * scale; y < int32(r.bottom + 1) * scale; y++) {
				for (int32 x = int32(r.left) * scale; x < int32(r.right + 1) * scale; x++) {
					if (!(shot.At(x, y) == kGray))
						return false;
				}
			}
			return true;
		};
		auto pixel = [&](BPoint p) {
			return headless::PixelAt(info, int32(p.x) * scale, int32(p.y) * scale);
		};

		BRect frame;
		BRect tail;
		BPoint swatches[3];
		InInfo(info, [&] {
			FormatRow* row = info->Row(FORMAT_RGB);
			frame = row->Frame();
			const float left = frame.left + 72;
			tail = BRect(left + row->StringWidth("rgb(0, 0, 0)") + 2, frame.top + 2,
						 left + row->StringWidth("rgb(51, 102, 153)"), frame.bottom - 2);
			for (int32 i = 0; i < 3; i++)
				swatches[i] = info->Contrast(i)->Frame().LeftTop() + BPoint(20, 20);
		});
		EXPECT_FALSE(blank(tail)) << "scale " << scale << ": no text on the rgb row";
		const rgb_color white = {255, 255, 255, 255};
		for (const BPoint& at : swatches)
			EXPECT_EQ(pixel(at), kBlue) << "scale " << scale;
		EXPECT_EQ(pixel(swatches[1] - BPoint(13, 13)), white) << "scale " << scale;

		Drop(BPoint(355, 45), {0, 0, 0, 255});
		EXPECT_TRUE(blank(tail)) << "scale " << scale << ": the old text's end is still there";
		for (const BPoint& at : swatches)
			EXPECT_EQ(pixel(at), (rgb_color{0, 0, 0, 255})) << "scale " << scale;
	}
	headless::SetScale(1);
}

// Whatever part of a text changes (its start, its middle, its end, with the
// rest kept in place or moved), the rows and contrast lines drawn again show
// exactly what drawing the whole window shows.
TEST_F(ColorInfo, PartsDrawnAgainMatchTheWholeWindow)
{
	const rgb_color kSteps[] = {
		{0x33, 0x66, 0x99, 255}, // the start
		{0x88, 0x66, 0x99, 255}, // red: a middle of the same width
		{0x08, 0x66, 0x99, 255}, // rgb(8, ...): shorter, the rest moves
		{0x08, 0x66, 0x9a, 255}, // the end only
		{0xff, 0xff, 0xff, 255}, // a name, verdicts flip
		{0x77, 0x77, 0x77, 255}, // a gray
		{0x00, 0x00, 0x00, 255}, {0x46, 0x82, 0xb4, 255},
	};
	for (int32 scale : {1, 2}) {
		Stop();
		headless::SetScale(scale);
		Start();
		Sync();
		ColorInfoWindow* info = Open();
		ASSERT_NE(info, nullptr);
		for (const rgb_color& step : kSteps) {
			Drop(BPoint(355, 45), step);
			const gfx::PixelBuffer drawn = headless::Snapshot(info);
			InInfo(info, [&] { info->ChildAt(0)->Invalidate(); });
			Sync();
			const gfx::PixelBuffer whole = headless::Snapshot(info);
			ASSERT_EQ(drawn.Width(), whole.Width());
			ASSERT_EQ(drawn.Height(), whole.Height());
			int32 differing = 0;
			for (int32 y = 0; y < whole.Height(); y++) {
				for (int32 x = 0; x < whole.Width(); x++)
					differing += drawn.Row(y)[x] != whole.Row(y)[x];
			}
			EXPECT_EQ(differing, 0) << "scale " << scale << ", " << Text(step, FORMAT_HEX)
									<< ": pixels that only a whole redraw gets right";
		}
	}
	headless::SetScale(1);
}

} // namespace
