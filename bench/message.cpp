// Flatten and Unflatten of a message shaped as the settings file is: thirteen
// well colors, the current and background colors, and the notation mode.
#include <GraphicsDefs.h>
#include <Message.h>
#include <String.h>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

BMessage SettingsMessage()
{
	BMessage settings(1);
	BString name;
	for (int32 i = 0; i < 13; i++) {
		// Keeps the channels within a byte: the last well, i = 12, gets 240, 15 and 84.
		const rgb_color well = {uint8(20 * i), uint8(255 - 20 * i), uint8(7 * i), 255};
		// The << below appends, so without this the second name would be "01" instead of "1".
		name = "";
		name << i;
		settings.AddData(name.String(), B_RGB_COLOR_TYPE, &well, sizeof(well), true, 1);
	}
	const rgb_color color = {51, 203, 102, 255};
	const rgb_color back = {216, 216, 216, 255};
	settings.AddData("color", B_RGB_COLOR_TYPE, &color, sizeof(color), true, 1);
	settings.AddData("back", B_RGB_COLOR_TYPE, &back, sizeof(back), true, 1);
	settings.AddInt32("mode", 2);
	return settings;
}

void SettingsFlatten(benchmark::State& state)
{
	const BMessage settings = SettingsMessage();
	std::vector<char> buffer(size_t(settings.FlattenedSize()));
	for (auto _ : state) {
		// Asked again in each pass, so the figure covers sizing the message as well as writing it.
		const ssize_t size = settings.FlattenedSize();
		benchmark::DoNotOptimize(settings.Flatten(buffer.data(), size));
		// Makes the compiler treat the bytes in the buffer as read, so the writes stay.
		benchmark::ClobberMemory();
	}
	state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(buffer.size()));
}

void SettingsUnflatten(benchmark::State& state)
{
	const BMessage settings = SettingsMessage();
	std::vector<char> buffer(size_t(settings.FlattenedSize()));
	// Checked once here because the loop ignores its results: with a bad buffer it would time a
	// failing Unflatten().
	if (settings.Flatten(buffer.data(), ssize_t(buffer.size())) != B_OK) {
		state.SkipWithError("the settings message did not flatten");
		return;
	}
	for (auto _ : state) {
		// A new message for each pass, so its construction and destruction are timed too.
		BMessage read;
		benchmark::DoNotOptimize(read.Unflatten(buffer.data(), ssize_t(buffer.size())));
	}
	state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(buffer.size()));
}

} // namespace

BENCHMARK(SettingsFlatten)->Unit(benchmark::kMicrosecond);
BENCHMARK(SettingsUnflatten)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
