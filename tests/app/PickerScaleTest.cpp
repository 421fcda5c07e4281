// The picker at a device scale: the same window in the same units, drawn on
// a finer grid. Square parts are the scale-1 picture in blocks, exactly;
// round parts and text are drawn anew at the device's resolution.

#include "PickerFixture.h"

#include "App.h"
#include "ColorControl.h"
#include "ColorView.h"
#include "ColorWell.h"
#include "Notation.h"

#include <TextControl.h>

#include "gfx/Font.h"
#include "host/headless/HeadlessHost.h"

#include <Alert.h>
#include <PopUpMenu.h>

#include <dlfcn.h>

#include <algorithm>
#include <functional>
#include <string>

namespace {

namespace headless = host::headless;

using gfx::IntRect;
using gfx::PixelBuffer;

class PickerScale : public PickerFixture
{
protected:
	void TearDown() override
	{
		PickerFixture::TearDown();
		headless::SetScale(1);
	}

	// Starts the picker at `scale`, puts it in one state and takes its picture.
	PixelBuffer Picture(int32 scale)
	{
		headless::SetScale(scale);
		Start();
		SetState();
		headless::Sync();
		PixelBuffer picture = headless::Snapshot(win);
		Stop();
		return picture;
	}

	void SetState()
	{
		Locked([&] {
			win->slider[0]->MakeFocus(true);
			const int32 values[3] = {100, 30, 200};
			for (int32 i = 0; i < 3; i++) {
				win->slider[i]->SetValue(values[i]);
				win->slider[i]->Invoke();
			}
			win->well[3]->SetColor(255, 0, 0);
			win->well[3]->Invalidate();
		});
	}
};

// The unit rectangle `units` of `scaled` is that of `one` in blocks, apart
// from `except`.
void ExpectBlocks(const PixelBuffer& one, const PixelBuffer& scaled, int32 n, IntRect units,
				  IntRect except, const char* what)
{
	int32 wrong = 0;
	for (int32 y = units.top * n; y < (units.bottom + 1) * n; y++)
		for (int32 x = units.left * n; x < (units.right + 1) * n; x++) {
			if (except.Contains(x / n, y / n))
				continue;
			if (scaled.At(x, y) != one.At(x / n, y / n) && wrong++ < 5)
				ADD_FAILURE() << what << " at " << n << ": device " << x << "," << y;
		}
	EXPECT_EQ(wrong, 0) << what << " at " << n;
}

// Rows of the rectangle (device pixels) holding a pixel darker than half.
int32 InkRows(const PixelBuffer& picture, IntRect area)
{
	int32 rows = 0;
	for (int32 y = area.top; y <= area.bottom; y++)
		for (int32 x = area.left; x <= area.right; x++) {
			rgb_color c = picture.At(x, y);
			if (c.red + c.green + c.blue < 3 * 128) {
				rows++;
				break;
			}
		}
	return rows;
}

bool SamePixels(const PixelBuffer& a, const PixelBuffer& b)
{
	return a.Width() == b.Width() && a.Height() == b.Height() &&
		   std::equal(a.Data(), a.Data() + size_t(a.Width()) * size_t(a.Height()), b.Data());
}

IntRect Scaled(IntRect r, int32 n)
{
	return {r.left * n, r.top * n, (r.right + 1) * n - 1, (r.bottom + 1) * n - 1};
}

TEST_F(PickerScale, SquarePartsAreBlocksRoundPartsAndTextAreDrawnAnew)
{
	const PixelBuffer one = Picture(1);
	ASSERT_EQ(one.Width(), 401);
	ASSERT_EQ(one.Height(), 131);
	const IntRect none = {0, 0, -1, -1};
	for (int32 n : {2, 3}) {
		SCOPED_TRACE(testing::Message() << "scale " << n);
		const PixelBuffer scaled = Picture(n);
		ASSERT_EQ(scaled.Width(), 401 * n);
		ASSERT_EQ(scaled.Height(), 131 * n);

		// The sliders with their gradients and bevels, all but the marker,
		// whose slanted edges are drawn anew; the preview; the background.
		const int32 values[3] = {100, 30, 200};
		for (int32 i = 0; i < 3; i++) {
			const int32 top = 10 + 25 * i;
			const int32 x = 50 + 2 + values[i];
			ExpectBlocks(one, scaled, n, {50, top, 309, top + 20},
						 {x - 9, top + 9, x + 9, top + 19}, "slider");
		}
		ExpectBlocks(one, scaled, n, {320, 10, 390, 80}, none, "preview");
		ExpectBlocks(one, scaled, n, {0, 0, 400, 9}, none, "background");
		ExpectBlocks(one, scaled, n, {0, 122, 400, 130}, none, "background");

		// The well's disc: the same red inside, a rounder edge than blocks.
		const IntRect well = {100, 100, 120, 120};
		EXPECT_EQ(scaled.At(110 * n + n / 2, 110 * n + n / 2), one.At(110, 110));
		int32 differ = 0;
		for (int32 y = well.top * n; y < (well.bottom + 1) * n; y++)
			for (int32 x = well.left * n; x < (well.right + 1) * n; x++)
				differ += scaled.At(x, y) != one.At(x / n, y / n);
		EXPECT_GT(differ, 4 * n);
		// Far from the well's edge it is the same, and its corners are the
		// background's.
		EXPECT_EQ(scaled.At(well.left * n, well.top * n), one.At(well.left, well.top));
		EXPECT_EQ(scaled.At(105 * n, 110 * n), one.At(105, 110));

		// The red field's "100", n times as tall.
		const IntRect field = {13, 14, 37, 28};
		const int32 rows = InkRows(one, field);
		ASSERT_GT(rows, 5);
		const int32 scaledRows = InkRows(scaled, Scaled(field, n));
		EXPECT_GE(scaledRows, n * rows - (n - 1));
		EXPECT_LE(scaledRows, n * rows + (n - 1));
	}
}

// A window moved to a screen of another scale is drawn anew there, as if it
// had been made at that scale, and clicks still land on the same units.
TEST_F(PickerScale, AScaleChangeWhileShownDrawsTheWindowAnew)
{
	const PixelBuffer at[4] = {{}, Picture(1), Picture(2), Picture(3)};
	headless::SetScale(1);
	Start();
	SetState();
	for (int32 n : {2, 3, 1}) {
		host::Event changed;
		changed.type = host::EventType::ScaleChanged;
		changed.scale = n;
		headless::Inject(win, changed);
		headless::Sync();
		const PixelBuffer picture = headless::Snapshot(win);
		ASSERT_EQ(picture.Width(), 401 * n);
		ASSERT_EQ(picture.Height(), 131 * n);
		EXPECT_TRUE(SamePixels(picture, at[n])) << "scale " << n;
	}
	BPoint red;
	Locked([&] { red = win->slider[0]->ConvertToScreen(BPoint(2 + 150, 5)); });
	headless::Inject(headless::MouseDown(red));
	headless::Inject(headless::MouseUp(red));
	headless::Sync();
	Locked([&] { EXPECT_EQ(win->slider[0]->Value(), 150); });
}

// The program's glyphs at scales 1 and 2 are baked into it: the window in
// each notation, its menu and the About alert draw without FreeType. In a
// fresh process each, as the face is the process's.
TEST_F(PickerScale, AtScalesOneAndTwoTheTextNeedsNoFreeType)
{
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	for (int32 n : {1, 2}) {
		EXPECT_EXIT(
			{
				headless::SetScale(n);
				std::promise<void> built;
				std::future<void> ready = built.get_future();
				std::thread loop([&built] {
					App app;
					built.set_value();
					app.Run();
				});
				loop.detach();
				WaitBounded(ready, "building the application");
				headless::Sync();
				window* picker = nullptr;
				if (be_app->Lock()) {
					picker = dynamic_cast<window*>(be_app->WindowAt(0));
					be_app->Unlock();
				}
				for (int32 mode : {MODE_FLOAT, MODE_HEX, MODE_INTEGER}) {
					BMessage message(MSG_MODE);
					message.AddInt32("index", mode);
					picker->PostMessage(&message);
					headless::Sync();
				}
				BMessage menu(MSG_MENU);
				menu.AddPoint("point", BPoint(300, 300));
				picker->PostMessage(&menu);
				be_app->PostMessage(B_ABOUT_REQUESTED);
				headless::Sync();
				const bool shown = picker->menu->IsOpen() && be_app->CountWindows() == 3;
				// Neither FreeType nor what it brings is even loaded.
				bool loaded = false;
				for (const char* library : {"libfreetype.so.6", "libpng16.so.16", "libz.so.1"})
					loaded |= dlopen(library, RTLD_NOW | RTLD_NOLOAD) != nullptr;
				fprintf(stderr, "shown %d, FreeType %d, glyphs rendered %lld, loaded %d\n", shown,
						gfx::font::FaceOpened(), (long long)gfx::font::RenderedGlyphs(), loaded);
				_exit(0);
			},
			testing::ExitedWithCode(0), "shown 1, FreeType 0, glyphs rendered 0, loaded 0")
			<< "scale " << n;
	}
}

TEST_F(PickerScale, InputAndDragsStayInUnits)
{
	headless::SetScale(2);
	Start();
	BPoint red;
	BPoint swatch;
	Locked([&] {
		red = win->slider[0]->ConvertToScreen(BPoint(2 + 100, 5));
		swatch = win->preview->ConvertToScreen(BPoint(30, 30));
		EXPECT_EQ(win->Bounds(), BRect(0, 0, 400, 130));
	});
	headless::Inject(headless::MouseDown(red));
	headless::Inject(headless::MouseUp(red));
	headless::Sync();
	Locked([&] { EXPECT_EQ(win->slider[0]->Value(), 100); });
	EXPECT_STREQ(win->entry[0]->Text(), "100");

	headless::Inject(headless::MouseDown(swatch));
	headless::Sync();
	std::optional<headless::DragRecord> drag = headless::LastDrag();
	ASSERT_TRUE(drag.has_value());
	EXPECT_EQ(drag->image.Width(), 40);
	EXPECT_EQ(drag->image.Height(), 40);
	EXPECT_EQ(drag->image.At(39, 39), (rgb_color{100, 0, 0, 255}));
	EXPECT_EQ(drag->offset, BPoint(9, 9));
	BPoint well;
	Locked([&] { well = win->well[5]->ConvertToScreen(BPoint(10, 10)); });
	ASSERT_TRUE(headless::Drop(well));
	headless::Sync();
	Locked([&] { EXPECT_EQ(win->well[5]->GetColor(), (rgb_color{100, 0, 0, 255})); });
}

} // namespace
