// BBitmap: its pixels, and views that draw into them.

#include "gfx/PixelBuffer.h"

#include <Bitmap.h>
#include <View.h>

#include <gtest/gtest.h>

namespace {

// Uses a BBitmap as both a store of 32-bit pixels and a root that views are attached to and draw
// through. The tests build a bitmap, add views, draw with them and read the result back through
// Pixels().At(), with no window involved. Ownership runs through them too: a view still attached
// is deleted with the bitmap, while one that was removed belongs to the test again.
constexpr rgb_color kRed = {255, 0, 0, 255};
constexpr rgb_color kBlue = {0, 0, 255, 255};

class DyingView : public BView
{
public:
	// The flag must outlive the view, since the destructor writes through this pointer.
	DyingView(BRect frame, bool* gone) : BView(frame, "", B_FOLLOW_NONE, B_WILL_DRAW), fGone(gone)
	{
	}
	~DyingView() override { *fGone = true; }

private:
	bool* fGone;
};

TEST(Bitmap, HasThirtyTwoBitPixelsForItsBoundsEdgesIncluded)
{
	BBitmap bitmap(BRect(0, 0, 19, 19), B_RGB32, true);
	ASSERT_EQ(bitmap.InitCheck(), B_OK);
	EXPECT_TRUE(bitmap.IsValid());
	EXPECT_EQ(bitmap.Bounds(), BRect(0, 0, 19, 19));
	EXPECT_EQ(bitmap.ColorSpace(), B_RGB32);
	// Both edges belong to the rectangle, so 0 to 19 is 20 pixels; at four bytes each a row takes
	// 80 bytes, and 20 rows take 1600.
	EXPECT_EQ(bitmap.Pixels().Width(), 20);
	EXPECT_EQ(bitmap.Pixels().Height(), 20);
	EXPECT_EQ(bitmap.BytesPerRow(), 80);
	EXPECT_EQ(bitmap.BitsLength(), 1600);
	EXPECT_EQ(bitmap.Bits(), static_cast<const void*>(bitmap.Pixels().Data()));
}

TEST(Bitmap, RefusesWhatItCannotHold)
{
	BBitmap inverted(BRect(10, 10, 0, 0), B_RGB32);
	EXPECT_EQ(inverted.InitCheck(), B_BAD_VALUE);
	EXPECT_EQ(inverted.Bits(), nullptr);
	EXPECT_EQ(inverted.BitsLength(), 0);

	BBitmap palette(BRect(0, 0, 9, 9), B_CMAP8);
	EXPECT_FALSE(palette.IsValid());

	BBitmap plain(BRect(0, 0, 9, 9), B_RGB32, false);
	// A view on the stack works here because the bitmap, made without support for views, refuses
	// it. A bitmap that took it would try to delete it.
	BView view(BRect(0, 0, 9, 9), "", B_FOLLOW_NONE, B_WILL_DRAW);
	plain.AddChild(&view);
	EXPECT_EQ(plain.CountChildren(), 0);
}

// Drawing lands in the pixels in the view's own coordinates, a child's offset
// by its frame and clipped to it; nothing outside is touched.
TEST(Bitmap, ViewsDrawIntoThePixels)
{
	BBitmap bitmap(BRect(0, 0, 19, 19), B_RGB32, true);
	BView* top = new BView(bitmap.Bounds(), "", B_FOLLOW_NONE, B_WILL_DRAW);
	BView* child = new BView(BRect(10, 10, 14, 14), "", B_FOLLOW_NONE, B_WILL_DRAW);
	bitmap.Lock();
	bitmap.AddChild(top);
	top->AddChild(child);
	top->SetHighColor(kRed);
	top->FillRect(BRect(0, 0, 4, 4));
	child->SetHighColor(kBlue);
	// The fill is far larger than the view, so the 5 by 5 frame alone decides that (10, 10) to
	// (14, 14) turn blue.
	child->FillRect(BRect(0, 0, 100, 100));
	bitmap.Unlock();

	const gfx::PixelBuffer& p = bitmap.Pixels();
	EXPECT_EQ(p.At(0, 0), kRed);
	EXPECT_EQ(p.At(4, 4), kRed);
	EXPECT_NE(p.At(5, 4), kRed);
	EXPECT_NE(p.At(9, 9), kBlue);
	EXPECT_EQ(p.At(10, 10), kBlue);
	EXPECT_EQ(p.At(14, 14), kBlue);
	EXPECT_NE(p.At(15, 15), kBlue);
	// Direct children are counted; the nested child belongs to top.
	EXPECT_EQ(bitmap.CountChildren(), 1);
	EXPECT_EQ(bitmap.ChildAt(0), top);
	EXPECT_EQ(bitmap.ChildAt(1), nullptr);
}

TEST(Bitmap, RemovedViewsStopDrawingAndLeftViewsDieWithIt)
{
	// Both flags live outside the inner block because the bitmap's end, at the closing brace, sets
	// one of them.
	bool removedGone = false;
	bool keptGone = false;
	DyingView* removed = new DyingView(BRect(0, 0, 9, 9), &removedGone);
	{
		BBitmap bitmap(BRect(0, 0, 9, 9), B_RGB32, true);
		bitmap.AddChild(removed);
		bitmap.AddChild(new DyingView(BRect(0, 0, 9, 9), &keptGone));
		EXPECT_TRUE(bitmap.RemoveChild(removed));
		EXPECT_FALSE(bitmap.RemoveChild(removed));
		// The pixel is sampled first, so the check does not depend on what a new bitmap contains.
		const rgb_color before = bitmap.Pixels().At(3, 3);
		removed->SetHighColor(kRed);
		removed->FillRect(removed->Bounds());
		EXPECT_EQ(bitmap.Pixels().At(3, 3), before);
		EXPECT_EQ(bitmap.CountChildren(), 1);
	}
	EXPECT_TRUE(keptGone);
	EXPECT_FALSE(removedGone);
	delete removed;
	EXPECT_TRUE(removedGone);
}

// A view the bitmap deletes may remove itself first, as any view may.
TEST(Bitmap, ViewThatRemovesItselfLeavesTheBitmap)
{
	BBitmap bitmap(BRect(0, 0, 9, 9), B_RGB32, true);
	BView* view = new BView(BRect(0, 0, 9, 9), "", B_FOLLOW_NONE, B_WILL_DRAW);
	bitmap.AddChild(view);
	EXPECT_TRUE(view->RemoveSelf());
	EXPECT_EQ(bitmap.CountChildren(), 0);
	// After RemoveSelf the bitmap no longer deletes the view, so the test has to.
	delete view;
}

// A view's drawing follows its frame, its parent's frame, its parent and its
// visibility as they change between one drawing and the next.
TEST(Bitmap, DrawingFollowsWhereTheViewIsNow)
{
	constexpr rgb_color kGreen = {0, 255, 0, 255};
	BBitmap bitmap(BRect(0, 0, 29, 29), B_RGB32, true);
	BView* top = new BView(bitmap.Bounds(), "", B_FOLLOW_NONE, B_WILL_DRAW);
	BView* middle = new BView(BRect(0, 0, 19, 19), "", B_FOLLOW_NONE, B_WILL_DRAW);
	BView* child = new BView(BRect(2, 2, 5, 5), "", B_FOLLOW_NONE, B_WILL_DRAW);
	bitmap.Lock();
	bitmap.AddChild(top);
	top->AddChild(middle);
	middle->AddChild(child);
	const gfx::PixelBuffer& p = bitmap.Pixels();
	auto paint = [&](rgb_color color) {
		child->SetHighColor(color);
		child->FillRect(BRect(0, 0, 100, 100));
	};

	paint(kBlue);
	EXPECT_EQ(p.At(2, 2), kBlue);
	// The frame 2 to 5 is four pixels wide, so after the move the child covers 10 to 13.
	child->MoveTo(10, 10);
	paint(kRed);
	EXPECT_EQ(p.At(10, 10), kRed);
	EXPECT_EQ(p.At(13, 13), kRed);
	EXPECT_NE(p.At(14, 14), kRed);
	// ResizeTo takes the distance between the edges: 5 means six pixels, 10 to 15.
	child->ResizeTo(5, 5);
	paint(kGreen);
	EXPECT_EQ(p.At(15, 15), kGreen);
	middle->MoveTo(4, 0);
	paint(kBlue);
	EXPECT_EQ(p.At(14, 10), kBlue);
	EXPECT_EQ(p.At(19, 15), kBlue);
	child->Hide();
	paint(kRed);
	EXPECT_EQ(p.At(14, 10), kBlue);
	child->Show();
	// The child keeps its frame but loses middle's offset of 4, so red covers 10 to 15 again and
	// (19, 15) keeps the earlier blue.
	middle->RemoveChild(child);
	top->AddChild(child);
	paint(kRed);
	EXPECT_EQ(p.At(10, 10), kRed);
	EXPECT_EQ(p.At(19, 15), kBlue);
	bitmap.Unlock();
}

} // namespace
