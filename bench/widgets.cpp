// Draw cost of each color widget, drawn into an off-screen bitmap on a gray
// parent so the bevel toning is included.
#include "ColorControl.h"
#include "ColorView.h"
#include "ColorWell.h"

#include <Bitmap.h>
#include <Message.h>

#include <benchmark/benchmark.h>

namespace {

// Runs Draw directly on the widget's full bounds, so the loop times drawing code alone, with no
// invalidation or message passing in between. The widget becomes a child of the view tree here, so
// a caller passes one that has no parent yet.
template <typename Widget> void DrawOnParent(benchmark::State& state, Widget* widget)
{
	// BRect edges are inclusive, so this is 300 by 100 pixels. The last argument lets the bitmap
	// take child views.
	BBitmap bitmap(BRect(0, 0, 299, 99), B_RGB32, true);
	BView* parent = new BView(bitmap.Bounds(), "", B_FOLLOW_NONE, B_WILL_DRAW);
	parent->SetViewColor(216, 216, 216);
	// Views in a bitmap may be attached and drawn only under its lock.
	bitmap.Lock();
	bitmap.AddChild(parent);
	parent->AddChild(widget);
	for (auto _ : state)
		widget->Draw(widget->Bounds());
	bitmap.Unlock();
}

void SliderDraw(benchmark::State& state)
{
	ColorControl* slider = new ColorControl(BRect(10, 10, 310, 30), new BMessage('_clr'));
	slider->SetColor(1);
	slider->SetMask({200, 0, 128, 255});
	slider->SetValue(100);
	DrawOnParent(state, slider);
}

void WellDraw(benchmark::State& state)
{
	ColorWell* well = new ColorWell(BRect(10, 10, 30, 30));
	well->SetColor({255, 128, 0, 255});
	DrawOnParent(state, well);
}

void PreviewDraw(benchmark::State& state)
{
	ColorView* preview = new ColorView(BRect(10, 10, 80, 80));
	preview->SetViewColor(18, 52, 171);
	DrawOnParent(state, preview);
}

} // namespace

BENCHMARK(SliderDraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(WellDraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(PreviewDraw)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
