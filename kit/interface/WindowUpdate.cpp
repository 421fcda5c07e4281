// BWindow's updates: invalidated areas are coalesced into one queued update
// that fills and draws the views it touches; whatever was drawn goes to the
// host once per dispatched message, as a few merged rectangles.

#include <Window.h>

#include "WindowState.h"
#include "gfx/Coordinates.h"
#include "gfx/RectSet.h"
#include "interface/AccessibilityHooks.h"

#include <View.h>

#include <algorithm>

namespace {

// More separate rectangles than this are not worth presenting one by one.
constexpr size_t kMaxDirtyRects = 16;

} // namespace

void BWindow::Private::Invalidate(gfx::IntRect rect)
{
	if (closing || rect.IsEmpty())
		return;
	for (const gfx::IntRect& pending : pendingUpdate) {
		if (gfx::Contains(pending, rect))
			return;
	}
	std::erase_if(pendingUpdate, [&](const gfx::IntRect& r) { return gfx::Contains(rect, r); });
	pendingUpdate.push_back(rect);
	if (updatePosted)
		return;
	updatePosted = true;
	window->PostMessage(kit::kMsgUpdate);
}

void BWindow::UpdateIfNeeded()
{
	fWindowPrivate->RunUpdate();
}

void BWindow::Private::RunUpdate()
{
	std::vector<gfx::IntRect> areas;
	areas.swap(pendingUpdate);
	if (areas.empty())
		return;
	// Collected once for all areas: a view a Draw adds invalidates its frame
	// for the next update, one it removes is skipped as no longer ours.
	std::vector<BView*> order;
	CollectViews(&order);
	for (const gfx::IntRect& area : areas) {
		for (BView* view : order)
			UpdateView(view, area);
	}
}

// What of the view can show, in window pixels.
gfx::IntRect BWindow::Private::Shown(BView* view)
{
	const BView::Placement& placement = view->_Placement();
	if (!placement.visible)
		return {0, 0, -1, -1};
	return {placement.left, placement.top, placement.right, placement.bottom};
}

void BWindow::Private::UpdateView(BView* view, const gfx::IntRect& area)
{
	if (view->Window() != window)
		return;
	const gfx::IntRect clip = area.Intersect(Shown(view));
	if (clip.IsEmpty() || CoveredByChild(view, clip))
		return;

	inUpdate = true;
	updateClip = clip;
	const BView::Placement& placement = view->_Placement();
	BRect local(clip.left - placement.originX, clip.top - placement.originY,
				clip.right - placement.originX, clip.bottom - placement.originY);
	if (view->ViewColor() != B_TRANSPARENT_COLOR) {
		rgb_color high = view->HighColor();
		view->SetHighColor(view->ViewColor());
		view->FillRect(local);
		view->SetHighColor(high);
	}
	view->Draw(local);
	inUpdate = false;
}

// A child with a view color fills all of its part of an area before it
// draws: what its parent would draw there is never seen.
bool BWindow::Private::CoveredByChild(BView* view, const gfx::IntRect& clip)
{
	for (int32 i = 0; i < view->CountChildren(); i++) {
		BView* child = view->ChildAt(i);
		if (child->ViewColor() != B_TRANSPARENT_COLOR && gfx::Contains(Shown(child), clip))
			return true;
	}
	return false;
}

void BWindow::Private::AddDirty(gfx::IntRect rect)
{
	rect = rect.Intersect(Area());
	if (rect.IsEmpty())
		return;
	// Strokes mostly land beside the one before (a gradient, column by
	// column): they grow one rectangle, merged with the others only once a
	// stroke lands elsewhere or the window presents.
	if (!recentDirty.IsEmpty() && gfx::JoinsWell(recentDirty, rect)) {
		recentDirty = recentDirty.Union(rect);
	} else {
		TakeRecentDirty();
		recentDirty = rect;
	}
	// Drawing from another thread (one that holds the lock) shows after its
	// own message, since no dispatch of ours follows it.
	if (shown && !presentPosted && find_thread(NULL) != window->Thread()) {
		presentPosted = true;
		window->PostMessage(kit::kMsgPresent);
	}
}

void BWindow::Private::TakeRecentDirty()
{
	if (recentDirty.IsEmpty())
		return;
	gfx::AddToRectSet(&dirty, recentDirty, kMaxDirtyRects);
	recentDirty = {0, 0, -1, -1};
}

void BWindow::Private::ClearDirty()
{
	dirty.clear();
	recentDirty = {0, 0, -1, -1};
}

// The units stay; only the grid they are drawn on changes.
void BWindow::Private::SetScale(int32 newScale)
{
	newScale = std::clamp<int32>(newScale, 1, 4);
	if (newScale == scale)
		return;
	const gfx::IntRect area = Area();
	scale = newScale;
	frame.Resize(area.Width() * scale, area.Height() * scale, rgb_color{255, 255, 255, 255});
	ClearDirty();
	pendingUpdate.clear();
	InvalidateAll();
	AddDirty(Area());
}

bool BWindow::Private::Present()
{
	TakeRecentDirty();
	if (!shown || host == NULL || dirty.empty())
		return false;
	if (scale != 1) {
		for (gfx::IntRect& r : dirty)
			r = {r.left * scale, r.top * scale, (r.right + 1) * scale - 1,
				 (r.bottom + 1) * scale - 1};
	}
	Host()->Present(frame, dirty.data(), int32(dirty.size()));
	dirty.clear();
	kit::accessibility::FramePresented();
	return true;
}
