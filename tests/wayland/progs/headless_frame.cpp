// Draws the picker window on the in-memory host at a device scale, as the
// active window (a compositor hands the keyboard to a new window), and writes
// its frame as a PNG, for comparing with what a real display shows.
//
//   headless_frame <scale> <output.png>
//
// The settings come from XDG_CONFIG_HOME, as the program's do.

#include "PickerWindow.h"
#include "PngFile.h"
#include "Signature.h"

#include "host/headless/HeadlessHost.h"

#include <AppDefs.h>
#include <Application.h>

#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

int main(int argc, char** argv)
{
	if (argc != 3 || atoi(argv[1]) < 1 || atoi(argv[1]) > 4) {
		fprintf(stderr, "usage: headless_frame <scale 1-4> <output.png>\n");
		return 2;
	}
	host::headless::SetScale(atoi(argv[1]));
	bool written = false;
	BApplication app(kAppSignature);
	window* picker = new window();
	picker->Show();
	std::thread shooter([&] {
		host::Event activated;
		activated.type = host::EventType::Activated;
		host::headless::Inject(picker, activated);
		host::headless::Sync();
		gfx::PixelBuffer frame = host::headless::Snapshot(picker);
		std::vector<uint32> pixels(frame.Data(),
								   frame.Data() + size_t(frame.Width()) * frame.Height());
		written = frame.Width() > 0 && WritePng(argv[2], frame.Width(), frame.Height(), pixels);
		be_app->PostMessage(B_QUIT_REQUESTED);
	});
	app.Run();
	shooter.join();
	if (!written)
		fprintf(stderr, "headless_frame: cannot write %s\n", argv[2]);
	return written ? 0 : 1;
}
