// The preview and the wells from the keyboard alone: the Tab order, the focus
// mark, and the keys on a focused well that stand in for drops.
#include "PickerFixture.h"

#include "ColorControl.h"
#include "ColorView.h"
#include "ColorWell.h"

#include <InterfaceDefs.h>
#include <TextControl.h>
#include <TextView.h>

#include "host/headless/HeadlessHost.h"

#include <string>
#include <vector>

namespace headless = host::headless;

namespace {

class PickerKeyboard : public PickerFixture
{
protected:
	void TearDown() override
	{
		headless::HoldClipboard(false);
		PickerFixture::TearDown();
		headless::SetScale(1);
	}

	void StartAt(int32 scale)
	{
		headless::SetScale(scale);
		Start();
		Sync();
	}

	void Key(const char* bytes, uint32 modifiers = 0)
	{
		headless::Inject(headless::KeyDown(bytes, modifiers));
		headless::Inject(headless::KeyUp(bytes, modifiers));
		Sync();
	}

	BView* Focus()
	{
		BView* focus = NULL;
		Locked([&] { focus = win->CurrentFocus(); });
		return focus;
	}

	// Tabs from the first field to the view.
	void TabTo(BView* view)
	{
		Locked([&] { win->entry[0]->TextView()->MakeFocus(true); });
		for (int32 i = 0; i < 40 && Focus() != view; i++)
			Key("\t");
		ASSERT_EQ(Focus(), view);
	}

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

	void SetWell(int32 i, rgb_color color)
	{
		Locked([&] {
			win->well[i]->SetColor(color);
			win->well[i]->Draw(win->well[i]->Bounds());
		});
		Sync();
	}

	rgb_color Well(int32 i)
	{
		rgb_color color = {};
		Locked([&] { color = win->well[i]->GetColor(); });
		return color;
	}

	std::string Clipboard() { return headless::Clipboard().String(); }

	void SetClipboard(const std::string& text)
	{
		host::Display::Get().SetClipboard(text.data(), int32(text.size()));
	}

	// The window's pixel at a unit point of the view, at the window's scale.
	rgb_color At(const BView* view, float x, float y, int32 scale)
	{
		BPoint point;
		Locked([&] { point = view->ConvertToParent(BPoint(x, y)); });
		return headless::PixelAt(win, int32(point.x) * scale, int32(point.y) * scale);
	}
};

bool SameRgb(rgb_color a, rgb_color b)
{
	return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

} // namespace

TEST_F(PickerKeyboard, TabWalksFieldsSlidersPreviewAndWellsAndShiftTabGoesBack)
{
	StartAt(1);
	std::vector<BView*> order;
	for (BTextControl* field : win->entry)
		order.push_back(field->TextView());
	for (ColorControl* control : win->slider)
		order.push_back(control);
	order.push_back(win->preview);
	for (ColorWell* target : win->well)
		order.push_back(target);

	Locked([&] { order.front()->MakeFocus(true); });
	for (size_t i = 1; i <= order.size(); i++) {
		Key("\t");
		EXPECT_EQ(Focus(), order[i % order.size()]) << "Tab number " << i;
	}
	for (size_t i = order.size(); i-- > 0;) {
		Key("\t", B_SHIFT_KEY);
		EXPECT_EQ(Focus(), order[i]) << "Shift+Tab back to " << i;
	}
}

// The mark is the view's edge in the navigation color, at 1x and as 2 x 2
// blocks at 2x, and it goes when the focus moves on.
TEST_F(PickerKeyboard, FocusedPreviewAndWellShowTheMarkAtEveryScale)
{
	for (int32 scale : {1, 2}) {
		SCOPED_TRACE("scale " + std::to_string(scale));
		StartAt(scale);
		const rgb_color mark = keyboard_navigation_color();
		struct Edge
		{
			BView* view;
			float x, y;
		};
		const Edge edges[] = {{win->preview, 0, 0},
							  {win->preview, 70, 35},
							  {win->well[4], 0, 10},
							  {win->well[4], 20, 20}};
		for (const Edge& edge : edges)
			EXPECT_FALSE(SameRgb(At(edge.view, edge.x, edge.y, scale), mark)) << "before";

		TabTo(win->preview);
		EXPECT_TRUE(SameRgb(At(win->preview, 0, 0, scale), mark));
		EXPECT_TRUE(SameRgb(At(win->preview, 70, 35, scale), mark));
		if (scale == 2) {
			const rgb_color corner = headless::PixelAt(win, 320 * 2 + 1, 10 * 2 + 1);
			EXPECT_TRUE(SameRgb(corner, mark)) << "the whole block";
		}

		Key("\t");
		for (int32 i = 0; i < 4; i++)
			Key(std::string(1, char(B_RIGHT_ARROW)).c_str());
		EXPECT_EQ(Focus(), win->well[4]);
		EXPECT_FALSE(SameRgb(At(win->preview, 0, 0, scale), mark)) << "the preview let go";
		EXPECT_TRUE(SameRgb(At(win->well[4], 0, 10, scale), mark));
		EXPECT_TRUE(SameRgb(At(win->well[4], 20, 20, scale), mark));

		Key("\t");
		EXPECT_FALSE(SameRgb(At(win->well[4], 0, 10, scale), mark)) << "well 5 let go";
		EXPECT_TRUE(SameRgb(At(win->well[5], 0, 10, scale), mark));
		Stop();
	}
}

TEST_F(PickerKeyboard, KeysOnAFocusedWellStandInForDrops)
{
	StartAt(1);
	const rgb_color stored = {0x12, 0x34, 0x56, 255};
	const rgb_color current = {0xab, 0xcd, 0xef, 255};
	const std::string space(1, char(B_SPACE));
	const std::string enter(1, char(B_ENTER));
	const std::string insert(1, char(B_INSERT));
	struct Case
	{
		const char* name;
		const std::string& bytes;
		uint32 modifiers;
		bool recalls; // the well's color becomes current; else the current fills the well
	};
	const Case cases[] = {
		{"Space", space, 0, true},
		{"Return", enter, 0, true},
		{"Shift+Return", enter, B_SHIFT_KEY, false},
		{"Insert", insert, 0, false},
	};
	for (const Case& c : cases) {
		SetCurrentColor(current);
		SetWell(6, stored);
		TabTo(win->well[6]);
		win->ForgetReceived();
		Key(c.bytes.c_str(), c.modifiers);
		const rgb_color expected = c.recalls ? stored : current;
		EXPECT_TRUE(SameRgb(Color(), expected)) << c.name;
		EXPECT_TRUE(SameRgb(Well(6), expected)) << c.name;
		EXPECT_TRUE(SameRgb(At(win->preview, 35, 35, 1), expected)) << c.name;
		EXPECT_TRUE(SameRgb(At(win->well[6], 10, 10, 1), expected)) << c.name;
		EXPECT_EQ(Field(0), c.recalls ? "18" : "171") << c.name;
		// A recall is a drop on the preview: all three sliders report.
		EXPECT_EQ(win->Received(MSG_COLOR).size(), c.recalls ? 3u : 0u) << c.name;
		EXPECT_EQ(Focus(), win->well[6]) << c.name;
	}

	// With a modifier that means nothing here the keys are left alone.
	SetCurrentColor(current);
	Key(space.c_str(), B_OPTION_KEY);
	EXPECT_TRUE(SameRgb(Color(), current));
}

TEST_F(PickerKeyboard, LeftAndRightMoveBetweenWellsAndStopAtTheEnds)
{
	StartAt(1);
	const std::string left(1, char(B_LEFT_ARROW));
	const std::string right(1, char(B_RIGHT_ARROW));
	TabTo(win->well[0]);
	Key(left.c_str());
	EXPECT_EQ(Focus(), win->well[0]);
	for (int32 i = 1; i < kWellCount; i++) {
		Key(right.c_str());
		EXPECT_EQ(Focus(), win->well[i]);
	}
	Key(right.c_str());
	EXPECT_EQ(Focus(), win->well[kWellCount - 1]);
	Key(left.c_str());
	EXPECT_EQ(Focus(), win->well[kWellCount - 2]);
	// The sliders keep their own meaning for the arrows.
	Locked([&] { win->slider[1]->MakeFocus(true); });
	Key(right.c_str());
	EXPECT_EQ(Focus(), win->slider[1]);
	EXPECT_EQ(Field(1), "1");
}

TEST_F(PickerKeyboard, CopyAndPasteOnAFocusedWellAndThePreview)
{
	StartAt(1);
	SetCurrentColor({0x01, 0x02, 0x03, 255});
	SetWell(2, {0xfe, 0x80, 0x0a, 255});

	TabTo(win->well[2]);
	Key("c", B_COMMAND_KEY);
	EXPECT_EQ(Clipboard(), "#fe800a");

	TabTo(win->preview);
	Key("c", B_COMMAND_KEY);
	EXPECT_EQ(Clipboard(), "#010203");

	// A paste fills the well as a drop on it would, in any of the color forms;
	// text that is no color leaves it.
	struct Case
	{
		const char* text;
		rgb_color expected;
	};
	const Case cases[] = {
		{"#336699", {0x33, 0x66, 0x99, 255}},
		{"rgb(255, 0, 128)", {255, 0, 128, 255}},
		{"not a color", {255, 0, 128, 255}},
	};
	TabTo(win->well[9]);
	for (const Case& c : cases) {
		SetClipboard(c.text);
		Key("v", B_COMMAND_KEY);
		EXPECT_TRUE(SameRgb(Well(9), c.expected)) << c.text;
		EXPECT_TRUE(SameRgb(At(win->well[9], 10, 10, 1), c.expected)) << c.text;
	}
	EXPECT_TRUE(SameRgb(Color(), {0x01, 0x02, 0x03, 255})) << "the current color stays";
}
