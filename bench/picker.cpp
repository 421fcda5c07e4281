// One whole "_clr" round on the headless host: the window handles a slider's
// report (two slider draws, the preview) and presents the change once; the
// same with the Color Info window open, which follows every round. Then the
// whole window redrawn, at scale 1 and 2.
#include "BackgroundView.h"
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

// The picker on the headless host at a device scale, with its settings in a
// scratch directory, never the user's.
class RunningPicker
{
public:
	explicit RunningPicker(int32 scale)
	{
		fDir = (std::filesystem::temp_directory_path() / "quelva-bench-XXXXXX").string();
		if (mkdtemp(fDir.data()) == nullptr) {
			fDir.clear();
			return;
		}
		setenv("XDG_CONFIG_HOME", fDir.c_str(), 1);
		host::headless::SetScale(scale);
		std::promise<window*> built;
		fLoop = std::thread([&built] {
			BApplication app(kAppSignature);
			window* picker = new window();
			picker->Show();
			built.set_value(picker);
			app.Run();
		});
		fPicker = built.get_future().get();
		host::headless::WaitForLoopers();
	}

	~RunningPicker()
	{
		if (fDir.empty())
			return;
		be_app->PostMessage(B_QUIT_REQUESTED);
		fLoop.join();
		host::headless::SetScale(1);
		std::filesystem::remove_all(fDir);
	}

	window* Picker() const { return fPicker; }

private:
	std::string fDir;
	std::thread fLoop;
	window* fPicker = nullptr;
};

void RunColorRounds(benchmark::State& state, bool withInfo)
{
	RunningPicker running(1);
	window* picker = running.Picker();
	if (picker == nullptr) {
		state.SkipWithError("no temporary directory");
		return;
	}
	if (withInfo) {
		picker->PostMessage(MSG_INFO);
		host::headless::WaitForLoopers();
	}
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
}

void ColorRound(benchmark::State& state)
{
	RunColorRounds(state, false);
}

// Until the info window has drawn what changed too.
void ColorRoundWithInfo(benchmark::State& state)
{
	RunColorRounds(state, true);
}

// The whole window drawn and presented, as for its first frame, at the scale
// the argument gives.
void WholeWindow(benchmark::State& state)
{
	RunningPicker running(int32(state.range(0)));
	window* picker = running.Picker();
	if (picker == nullptr) {
		state.SkipWithError("no temporary directory");
		return;
	}
	for (auto _ : state) {
		picker->Lock();
		picker->background->Invalidate();
		picker->Unlock();
		host::headless::WaitForLoopers();
	}
}

// Every thread's CPU counts: the round happens in the window's thread.
BENCHMARK(ColorRound)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(ColorRoundWithInfo)
	->MeasureProcessCPUTime()
	->UseRealTime()
	->Unit(benchmark::kMicrosecond);
BENCHMARK(WholeWindow)
	->Arg(1)
	->Arg(2)
	->MeasureProcessCPUTime()
	->UseRealTime()
	->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
