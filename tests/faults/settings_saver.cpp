// Runs the picker window on the headless host and lets it save its settings,
// as the program does when it quits. The settings directory is the one
// XDG_CONFIG_HOME names.
//
//   settings_saver RRGGBB            one run that sets the current color, then quits
//   settings_saver RRGGBB RRGGBB     runs without end, the two colors in turn; prints
//                                    "saving" once the first run has saved
#include "PickerWindow.h"
#include "Signature.h"

#include <Application.h>
#include <Message.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Inside the preview, in the window's coordinates.
const BPoint kPreviewPoint(355, 45);

bool ParseColor(const char* text, rgb_color* color)
{
	char* end = NULL;
	unsigned long value = std::strtoul(text, &end, 16);
	if (std::strlen(text) != 6 || *end != '\0')
		return false;
	*color = rgb_color{uint8(value >> 16), uint8(value >> 8), uint8(value), 255};
	return true;
}

// A color dropped on the preview becomes the current color, as a user's drop does.
void DropOnPreview(window* picker, rgb_color color)
{
	BMessage drop(B_PASTE);
	const uint8 bytes[4] = {color.red, color.green, color.blue, color.alpha};
	drop.AddData("RGBColor", B_RGB_COLOR_TYPE, bytes, 4, true, 1);
	if (!picker->Lock())
		return;
	drop.AddPoint("_drop_point_", picker->ConvertToScreen(kPreviewPoint));
	picker->Unlock();
	picker->PostMessage(&drop);
}

// One life of the program: start, take the color, quit, which saves.
void RunOnce(rgb_color color)
{
	BApplication app(kAppSignature);
	window* picker = new window();
	picker->Show();
	DropOnPreview(picker, color);
	// Queued behind the drop, so the color is in place when the window saves.
	picker->PostMessage(B_QUIT_REQUESTED);
	app.Run();
}

} // namespace

int main(int argc, char** argv)
{
	rgb_color colors[2];
	if (argc < 2 || argc > 3 || !ParseColor(argv[1], &colors[0]) ||
		(argc == 3 && !ParseColor(argv[2], &colors[1]))) {
		std::fprintf(stderr, "usage: settings_saver RRGGBB [RRGGBB]\n");
		return 2;
	}
	RunOnce(colors[0]);
	if (argc == 2)
		return 0;

	std::printf("saving\n");
	std::fflush(stdout);
	for (int run = 1;; run++)
		RunOnce(colors[run % 2]);
}
