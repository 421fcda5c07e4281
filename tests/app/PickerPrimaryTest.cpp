// The primary selection in the channel fields: a middle click pastes it at the click.
#include "PickerFixture.h"

#include "ColorControl.h"
#include "ColorView.h"

#include <TextControl.h>
#include <TextView.h>

#include "host/headless/HeadlessHost.h"

#include <cstring>
#include <string>

namespace headless = host::headless;

namespace {

// Injects middle clicks and checks the green field's text, its focus and the current color. The
// color is set first, through the sliders, then the primary selection, then comes the click; each
// helper ends with Sync so that the window has caught up before the next step.
class PickerPrimary : public PickerFixture
{
protected:
	void SetUp() override
	{
		PickerFixture::SetUp();
		Start();
		Sync();
	}

	void SetCurrentColor(rgb_color color)
	{
		Locked([&] {
			for (int32 i = 0; i < 3; i++) {
				// Reporting through the sliders also rewrites the fields, which clears text an
				// earlier case left there, such as 150.
				win->slider[i]->SetValue(i == 0 ? color.red : i == 1 ? color.green : color.blue);
				win->slider[i]->Invoke();
			}
		});
		Sync();
	}

	void MiddleClick(const BView* view, float x)
	{
		BPoint at;
		Locked([&] { at = view->ConvertToScreen(BPoint(x, view->Bounds().Height() / 2)); });
		headless::Inject(headless::MouseDown(at, B_TERTIARY_MOUSE_BUTTON));
		headless::Inject(headless::MouseUp(at));
		Sync();
	}
};

TEST_F(PickerPrimary, MiddleClickInAFieldPastesThePrimarySelectionAtTheClick)
{
	const rgb_color start = {50, 50, 50, 255};
	// The field starts at 50, so a pasted 1 gives 150 or 501 depending on the click, and the color
	// stays put. A whole color sets all three channels instead; its green, 0x66, reads 102.
	const struct
	{
		const char* name;
		const char* primary;
		bool atEnd; // else at the field's left end
		const char* field;
		rgb_color color;
	} cases[] = {
		{"a digit at the left end", "1", false, "150", start},
		{"a digit at the right end", "1", true, "501", start},
		{"through the field's filter", "a2b", false, "250", start},
		{"a whole color", " #3366cc ", false, "102", {0x33, 0x66, 0xcc, 255}},
		{"nothing selected anywhere", "", false, "50", start},
	};
	for (const auto& c : cases) {
		SetCurrentColor(start);
		host::Display::Get().SetPrimary(c.primary, int32(strlen(c.primary)));
		BTextView* text = win->entry[1]->TextView();
		float x = 2;
		if (c.atEnd)
			Locked([&] { x = text->Bounds().right - 2; });
		MiddleClick(text, x);
		EXPECT_EQ(Field(1), c.field) << c.name;
		EXPECT_EQ(Color(), c.color) << c.name;
		bool focused = false;
		Locked([&] { focused = text->IsFocus(); });
		EXPECT_TRUE(focused) << c.name;
	}
	// Elsewhere the middle button pastes nothing.
	SetCurrentColor(start);
	host::Display::Get().SetPrimary("#3366cc", 7);
	// A field accepted this same color above, so only the place of the click differs.
	MiddleClick(win->preview, 5);
	EXPECT_EQ(Color(), start);
}

} // namespace
