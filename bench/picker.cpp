// One whole "_clr" round on the headless host: the window handles a slider's
// report (two slider draws, the preview) and presents the change once.
#include "ColorControl.h"
#include "PickerWindow.h"
#include "Signature.h"

#include "host/headless/HeadlessHost.h"

#include <Application.h>
#include <Message.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <future>
#include <thread>

namespace {

void ColorRound(benchmark::State& state)
{
	// Settings go to a scratch directory, never the user's.
	std::string dir = (std::filesystem::temp_directory_path() / "quelva-bench-XXXXXX").string();
	if (mkdtemp(dir.data()) == nullptr) {
		state.SkipWithError("no temporary directory");
		return;
	}
	setenv("XDG_CONFIG_HOME", dir.c_str(), 1);

	std::promise<window*> built;
	std::thread loop([&built] {
		BApplication app(kAppSignature);
		window* picker = new window();
		picker->Show();
		built.set_value(picker);
		app.Run();
	});
	window* picker = built.get_future().get();
	host::headless::WaitForLoopers();

	BMessage report(MSG_COLOR);
	report.AddInt32("be:value", 0);
	report.AddPointer("source", static_cast<BControl*>(picker->slider[0]));
	int32 value = 0;
	for (auto _ : state) {
		value = (value + 37) & 0xFF;
		report.ReplaceInt32("be:value", value);
		picker->PostMessage(&report);
		host::headless::WaitForLoopers();
	}

	be_app->PostMessage(B_QUIT_REQUESTED);
	loop.join();
	std::filesystem::remove_all(dir);
}

// Every thread's CPU counts: the round happens in the window's thread.
BENCHMARK(ColorRound)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
