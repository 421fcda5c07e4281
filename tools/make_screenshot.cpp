// Build-time tool: draws the picker window on the in-memory host and writes
// what it shows as a PNG, for the software centres' screenshot.
//
//   make_screenshot <output.png>
//
// The window starts from a settings file of the tool's own, in a directory of
// its own, so the picture does not depend on who builds it.

#include "PickerWindow.h"
#include "PngFile.h"
#include "Signature.h"

#include "host/headless/HeadlessHost.h"

#include <Application.h>
#include <File.h>
#include <Message.h>
#include <String.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

// The wells run round the hues; the current color is the icon's green.
constexpr rgb_color kWells[kWellCount] = {
	{204, 51, 51, 255},	 {230, 115, 38, 255}, {242, 191, 38, 255},	{166, 204, 51, 255},
	{51, 152, 102, 255}, {38, 166, 166, 255}, {51, 128, 204, 255},	{77, 77, 191, 255},
	{128, 64, 179, 255}, {191, 64, 153, 255}, {255, 255, 255, 255}, {128, 128, 128, 255},
	{0, 0, 0, 255},
};
constexpr rgb_color kColor = {51, 152, 102, 255};

bool WriteSettings(const std::filesystem::path& path)
{
	BMessage settings(1);
	for (int32 i = 0; i < kWellCount; i++) {
		BString name;
		name << i;
		settings.AddData(name.String(), B_RGB_COLOR_TYPE, &kWells[i], 4, true, 1);
	}
	settings.AddData("color", B_RGB_COLOR_TYPE, &kColor, 4, true, 1);
	settings.AddInt32("mode", 2);
	BFile file(path.c_str(), B_WRITE_ONLY | B_CREATE_FILE | B_ERASE_FILE);
	return file.InitCheck() == B_OK && settings.Flatten(&file) == B_OK;
}

uint32 Argb(rgb_color c)
{
	return 0xFF000000u | uint32(c.red) << 16 | uint32(c.green) << 8 | c.blue;
}

// Everything the window presented, once every queued message is handled.
bool Shoot(window* picker, const char* output)
{
	host::headless::Sync();
	if (!picker->Lock())
		return false;
	const BRect bounds = picker->Bounds();
	picker->Unlock();
	const int32 width = int32(bounds.Width()) + 1, height = int32(bounds.Height()) + 1;
	std::vector<uint32> pixels;
	for (int32 y = 0; y < height; y++) {
		for (int32 x = 0; x < width; x++)
			pixels.push_back(Argb(host::headless::PixelAt(picker, x, y)));
	}
	return WritePng(output, width, height, pixels);
}

} // namespace

int main(int argc, char** argv)
{
	if (argc != 2) {
		fprintf(stderr, "usage: make_screenshot <output.png>\n");
		return 2;
	}
	std::string home = (std::filesystem::temp_directory_path() / "quelva-shot-XXXXXX").string();
	if (mkdtemp(home.data()) == NULL || setenv("XDG_CONFIG_HOME", home.c_str(), 1) != 0 ||
		!WriteSettings(std::filesystem::path(home) / "Quelva")) {
		fprintf(stderr, "make_screenshot: cannot set up the settings in %s\n", home.c_str());
		return 1;
	}

	bool written = false;
	{
		BApplication app(kAppSignature);
		window* picker = new window();
		picker->Show();
		std::thread shooter([&] {
			written = Shoot(picker, argv[1]);
			be_app->PostMessage(B_QUIT_REQUESTED);
		});
		app.Run();
		shooter.join();
	}
	std::error_code ignored;
	std::filesystem::remove_all(home, ignored);
	if (!written)
		fprintf(stderr, "make_screenshot: cannot write %s\n", argv[1]);
	return written ? 0 : 1;
}
