// What text costs: the wait before the first glyph at start-up, then drawing
// and measuring once the glyphs are cached, for both faces.
#include "gfx/Font.h"
#include "gfx/BuiltinFace.h"
#include "gfx/FontFace.h"
#include "gfx/FontMatch.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

const char kText[] = "Quelva 1.0  Float Mode";
const int32 kLength = int32(std::strlen(kText));

double Milliseconds(Clock::time_point from, Clock::time_point to)
{
	return std::chrono::duration<double, std::milli>(to - from).count();
}

// Runs once per process: the face loads only once.
void ReportStartUp()
{
	Clock::time_point start = Clock::now();
	// The first use of the font in the process, so the measured time takes in loading the face as
	// well as measuring the glyph.
	gfx::font::StringWidth("0", 1, 12);
	Clock::time_point firstGlyph = Clock::now();
	std::string family = gfx::font::FamilyName();

	// What the fallback costs: the desktop's face through fontconfig, read into memory.
	Clock::time_point fallback = Clock::now();
	// Timed apart from the open below. An empty result skips that open, so the reading time
	// printed beside "(none)" is close to zero.
	std::optional<gfx::font::FontFile> file = gfx::font::MatchSansFace();
	Clock::time_point matched = Clock::now();
	if (file)
		gfx::font::OutlineFace::Open(file->path.c_str(), file->index);
	// Ends the fallback's time and starts the built-in face's.
	Clock::time_point opened = Clock::now();
	gfx::font::OutlineFace::OpenStatic(gfx::font::BuiltinFaceData(), gfx::font::BuiltinFaceSize());
	Clock::time_point builtin = Clock::now();

	std::printf("time to first glyph: %.2f ms, face: %s; opening the built-in face again "
				"%.2f ms; the fallback: fontconfig match %.2f ms, reading and opening %s %.2f ms\n",
				Milliseconds(start, firstGlyph), family.empty() ? "bitmap" : family.c_str(),
				Milliseconds(opened, builtin), Milliseconds(fallback, matched),
				file ? file->path.c_str() : "(none)", Milliseconds(matched, opened));
}

// Draws the same text over itself in one buffer. Buffer and face are set up before the loop, while
// the clock is not yet running. The forced face outlives the call, so it is reset at the end;
// otherwise the benchmarks that run next would use the bitmap face too.
void Draw(benchmark::State& state, bool bitmap)
{
	gfx::font::ForceBitmapFont(bitmap);
	gfx::PixelBuffer buffer(200, 20, {216, 216, 216, 255});
	for (auto _ : state) {
		gfx::font::Draw(buffer, buffer.Bounds(), 2, 14, kText, kLength, 12, {0, 0, 0, 255});
		benchmark::DoNotOptimize(buffer.Data());
	}
	gfx::font::ForceBitmapFont(false);
}

void DrawOutline(benchmark::State& state)
{
	Draw(state, false);
}

void DrawBitmap(benchmark::State& state)
{
	Draw(state, true);
}

void StringWidth(benchmark::State& state)
{
	for (auto _ : state)
		benchmark::DoNotOptimize(gfx::font::StringWidth(kText, kLength, 12));
}

} // namespace

BENCHMARK(DrawOutline);
BENCHMARK(DrawBitmap);
BENCHMARK(StringWidth);

int main(int argc, char** argv)
{
	// Comes before the benchmarks: they would load the face first and leave nothing of the
	// start-up wait to measure.
	ReportStartUp();
	benchmark::Initialize(&argc, argv);
	benchmark::RunSpecifiedBenchmarks();
	benchmark::Shutdown();
}
