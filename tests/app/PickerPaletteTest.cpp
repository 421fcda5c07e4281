// The wells as a palette: Copy Wells and Paste Wells through the clipboard.
#include "PickerFixture.h"

#include "ColorWell.h"
#include "PaletteText.h"

#include <MenuItem.h>
#include <PopUpMenu.h>

#include "host/headless/HeadlessHost.h"

#include <cstring>
#include <string>

namespace headless = host::headless;

namespace {

const rgb_color kStart = {10, 20, 30, 255};

class PickerPalette : public PickerFixture
{
protected:
	void SetUp() override
	{
		PickerFixture::SetUp();
		Start();
		Sync();
	}

	void Choose(const char* label)
	{
		Locked([&] {
			for (int32 i = 0; i < win->menu->CountItems(); i++) {
				if (std::strcmp(win->menu->ItemAt(i)->Label(), label) == 0)
					win->menu->ItemAt(i)->Invoke();
			}
		});
		Sync();
	}

	void SetWells(rgb_color color)
	{
		Locked([&] {
			for (ColorWell* well : win->well)
				well->SetColor(color);
		});
	}

	rgb_color Well(int32 i)
	{
		rgb_color color = {};
		Locked([&] { color = win->well[i]->GetColor(); });
		return color;
	}

	// The well's middle as the window shows it.
	rgb_color Shown(int32 i)
	{
		BPoint middle;
		Locked([&] {
			BRect frame = win->well[i]->Frame();
			middle = BPoint((frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2);
		});
		rgb_color pixel = headless::PixelAt(win, int32(middle.x), int32(middle.y));
		pixel.alpha = 255;
		return pixel;
	}
};

TEST_F(PickerPalette, CopyWellsPutsTheWellsOnTheClipboardAsAGimpPalette)
{
	SetWells(kStart);
	Locked([&] {
		win->well[0]->SetColor(rgb_color{255, 128, 0, 255});
		win->well[12]->SetColor(rgb_color{0, 0, 255, 255});
	});
	Choose("Copy Wells");
	const std::string text = headless::Clipboard().String();
	EXPECT_EQ(text.substr(0, 38), "GIMP Palette\nName: Quelva\nColumns: 13\n");
	EXPECT_NE(text.find("\n255 128   0\tWell 1\n"), std::string::npos) << text;
	EXPECT_NE(text.find("\n 10  20  30\tWell 2\n"), std::string::npos) << text;
	EXPECT_NE(text.find("\n  0   0 255\tWell 13\n"), std::string::npos) << text;
	size_t rows = 0;
	for (size_t at = text.find('\t'); at != std::string::npos; at = text.find('\t', at + 1))
		rows++;
	EXPECT_EQ(rows, size_t(kWellCount));
}

// Each filled well shows its color at once; the rest stay; a text with one
// entry that is no color changes none.
TEST_F(PickerPalette, PasteWellsFillsTheWellsInOrder)
{
	const rgb_color red = {255, 0, 0, 255};
	const rgb_color teal = {0, 128, 128, 255};
	const struct
	{
		const char* name;
		const char* text;
		int32 filled; // wells 0.. filled with red, teal, red, teal ...
	} cases[] = {
		{"a GIMP palette", "GIMP Palette\nName: Two\n255 0 0\tRed\n0 128 128\tTeal\n", 2},
		{"CSS custom properties", ":root {\n  --a: #ff0000;\n  --b: #008080;\n  --c: #f00;\n}\n",
		 3},
		{"more colors than wells",
		 "#f00,#008080,#f00,#008080,#f00,#008080,#f00,#008080,#f00,#008080,#f00,#008080,#f00,"
		 "#008080,#f00",
		 kWellCount},
		{"an entry that is no color", "#f00\n#008080\nnot a color\n", 0},
		{"no palette", "hello", 0},
	};
	for (const auto& c : cases) {
		SetWells(kStart);
		Locked([&] {
			for (ColorWell* well : win->well)
				well->Draw(well->Bounds());
		});
		host::Display::Get().SetClipboard(c.text, int32(strlen(c.text)));
		Choose("Paste Wells");
		for (int32 i = 0; i < kWellCount; i++) {
			const rgb_color expected = i >= c.filled ? kStart : i % 2 == 0 ? red : teal;
			EXPECT_EQ(Well(i), expected) << c.name << ", well " << i;
			EXPECT_EQ(Shown(i), expected) << c.name << ", well " << i << " as shown";
		}
	}
}

TEST_F(PickerPalette, PastedWellsAreSaved)
{
	const char* text = "#123456 #abcdef";
	host::Display::Get().SetClipboard(text, int32(strlen(text)));
	Choose("Paste Wells");
	Stop();
	Start();
	Sync();
	EXPECT_EQ(Well(0), (rgb_color{0x12, 0x34, 0x56, 255}));
	EXPECT_EQ(Well(1), (rgb_color{0xab, 0xcd, 0xef, 255}));
}

} // namespace
