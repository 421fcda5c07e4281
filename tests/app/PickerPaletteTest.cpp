// The wells as a palette: Copy Wells and Paste Wells through the clipboard.
#include "PickerFixture.h"

#include "ColorWell.h"
#include "PaletteText.h"

#include <MenuItem.h>
#include <PopUpMenu.h>

#include "host/headless/HeadlessHost.h"

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace headless = host::headless;

namespace {

// Drives the picker window headless from outside: menu items are invoked by label, the clipboard
// is filled directly, and file drops are injected as host events. The tests then read the wells
// back from the window, and the paste test also reads the drawn pixels. Where a test looks for
// untouched wells, it first sets them to kStart, which differs from the pasted colors.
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

	// Invokes the item whose label matches exactly; an unknown label invokes nothing, so the
	// checks that follow have to catch it. Sync runs after the lock is released, because the
	// window's thread needs that lock to handle the item's message.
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
		// Forced to opaque so that the pixel compares equal to the opaque colors in the tests.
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
	// The three header lines take 13 + 13 + 12 = 38 characters, line ends included.
	EXPECT_EQ(text.substr(0, 38), "GIMP Palette\nName: Quelva\nColumns: 13\n");
	// The leading line end ties the match to the start of a row, with each channel padded to three
	// places. Names count from one, so well[12] is Well 13.
	EXPECT_NE(text.find("\n255 128   0\tWell 1\n"), std::string::npos) << text;
	EXPECT_NE(text.find("\n 10  20  30\tWell 2\n"), std::string::npos) << text;
	EXPECT_NE(text.find("\n  0   0 255\tWell 13\n"), std::string::npos) << text;
	// The header has no tab and a row has one, so counting tabs counts rows.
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
		// Drawn now so that the pixels also start at kStart; otherwise a well this case leaves
		// alone could still show an earlier case's color.
		Locked([&] {
			for (ColorWell* well : win->well)
				well->Draw(well->Bounds());
		});
		host::Display::Get().SetClipboard(c.text, int32(strlen(c.text)));
		Choose("Paste Wells");
		for (int32 i = 0; i < kWellCount; i++) {
			// With filled at 3, wells 0 to 2 are red, teal, red and the rest keep kStart.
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
	// After the restart the colors have to come from what the first run stored.
	Stop();
	Start();
	Sync();
	EXPECT_EQ(Well(0), (rgb_color{0x12, 0x34, 0x56, 255}));
	EXPECT_EQ(Well(1), (rgb_color{0xab, 0xcd, 0xef, 255}));
}

// Files dropped from a file manager, as the host hands them over: on a well or
// the background the first palette file fills the wells; whatever else comes
// changes nothing, and the window goes on at once.
TEST_F(PickerPalette, DroppedPaletteFileFillsTheWells)
{
	// mkdtemp writes the chosen name over the X's, so it needs a writable string, and dir is taken
	// from it only afterwards.
	std::string pattern = (std::filesystem::temp_directory_path() / "quelva-drop-XXXXXX").string();
	ASSERT_NE(mkdtemp(pattern.data()), nullptr);
	const std::filesystem::path dir = pattern;
	std::ofstream(dir / "two.gpl") << "GIMP Palette\nName: Two\n255 0 0\tRed\n0 128 128\tTeal\n";
	std::ofstream(dir / "one.css") << ":root { --only: #3366cc; }\n";
	std::ofstream(dir / "bad.txt") << "#ff0000 nope\n";
	// Opening a FIFO for reading normally blocks until a writer comes, so a window that tried it
	// would hang; the .gpl name makes it look like a palette.
	ASSERT_EQ(mkfifo((dir / "fifo.gpl").c_str(), 0600), 0);
	const std::string url = "file://" + dir.string();
	std::string many;
	for (int32 i = 0; i < 10000; i++)
		many += url + "/fifo.gpl\r\n";
	many += url + "/two.gpl\r\n";

	const rgb_color red = {255, 0, 0, 255};
	const rgb_color teal = {0, 128, 128, 255};
	const rgb_color blue = {0x33, 0x66, 0xcc, 255};
	// An empty filled list means that all wells keep kStart. The path through .. leads to the same
	// two.gpl as the first case, yet must fill nothing.
	const struct
	{
		const char* name;
		std::string list;
		BPoint where; // in the window
		std::vector<rgb_color> filled;
	} cases[] = {
		{"a GIMP palette on a well", url + "/two.gpl\r\n", BPoint(20, 110), {red, teal}},
		{"CSS on the background, after an image",
		 url + "/a.png\r\n" + url + "/one.css\r\n",
		 BPoint(200, 140),
		 {blue}},
		{"an entry that is no color", url + "/bad.txt\r\n", BPoint(20, 110), {}},
		{"a FIFO", url + "/fifo.gpl\r\n", BPoint(20, 110), {}},
		{"through ..", url + "/../" + dir.filename().string() + "/two.gpl", BPoint(20, 110), {}},
		{"10000 FIFOs before a palette", many, BPoint(20, 110), {}},
	};
	for (const auto& c : cases) {
		SetWells(kStart);
		auto offer = std::make_shared<host::Offer>();
		offer->Add(host::kUriListMimeType, c.list);
		host::Event drop;
		drop.type = host::EventType::Drop;
		// The event carries screen coordinates, while the cases give window ones.
		Locked([&] { drop.where = win->ConvertToScreen(c.where); });
		drop.offer = offer;
		headless::Inject(drop);
		Sync();
		for (int32 i = 0; i < kWellCount; i++) {
			const rgb_color expected = size_t(i) < c.filled.size() ? c.filled[i] : kStart;
			EXPECT_EQ(Well(i), expected) << c.name << ", well " << i;
		}
	}
	std::error_code ignored;
	std::filesystem::remove_all(dir, ignored);
}

} // namespace
