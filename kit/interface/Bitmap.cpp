// BBitmap: an off-screen 32-bit picture. One that accepts views lets them
// draw into its pixels with the same rasterizer the windows use.
// Lacks: color spaces other than 32-bit RGB, bounds that do not start at 0, 0.

#include <Bitmap.h>

#include "gfx/PixelBuffer.h"

#include <View.h>

#include <algorithm>
#include <mutex>
#include <vector>

struct BBitmap::Private
{
	gfx::PixelBuffer pixels;
	std::vector<BView*> views;
	// Recursive, so a thread that holds the lock may take it again; each Lock() needs its own
	// Unlock().
	std::recursive_mutex lock;
	status_t status = B_OK;
	bool acceptsViews = false;
};

namespace {

bool IsSupported(color_space space)
{
	return space == B_RGB32 || space == B_RGBA32;
}

} // namespace

BBitmap::BBitmap(BRect bounds, color_space space, bool acceptsViews, bool)
	: fBounds(bounds), fSpace(space), fPrivate(std::make_unique<Private>())
{
	fPrivate->acceptsViews = acceptsViews;
	// On failure the pixel buffer is never sized, Bits() returns null and AddChild() refuses
	// views.
	if (!bounds.IsValid() || !IsSupported(space)) {
		fPrivate->status = B_BAD_VALUE;
		return;
	}
	// Bounds are inclusive: 0, 0, 99, 49 gives 100 by 50 pixels, which start out opaque white.
	fPrivate->pixels.Resize(bounds.IntegerWidth() + 1, bounds.IntegerHeight() + 1,
							rgb_color{255, 255, 255, 255});
}

BBitmap::~BBitmap()
{
	// The bitmap owns the views still in it. RemoveChild() detaches a view while the pixels exist
	// and also shortens the list, which ends the loop.
	while (!fPrivate->views.empty()) {
		BView* view = fPrivate->views.back();
		RemoveChild(view);
		delete view;
	}
}

status_t BBitmap::InitCheck() const
{
	return fPrivate->status;
}

bool BBitmap::IsValid() const
{
	return fPrivate->status == B_OK;
}

void* BBitmap::Bits() const
{
	return IsValid() ? fPrivate->pixels.Data() : NULL;
}

int32 BBitmap::BitsLength() const
{
	return fPrivate->pixels.BytesPerRow() * fPrivate->pixels.Height();
}

int32 BBitmap::BytesPerRow() const
{
	return fPrivate->pixels.BytesPerRow();
}

bool BBitmap::Lock()
{
	// The other methods here do not take this lock themselves; callers that share the bitmap
	// between threads must hold it around them.
	fPrivate->lock.lock();
	return true;
}

void BBitmap::Unlock()
{
	fPrivate->lock.unlock();
}

void BBitmap::AddChild(BView* view)
{
	// Refuses without a report, and the caller then still owns the view. A view may have one home
	// at a time.
	if (view == NULL || !fPrivate->acceptsViews || !IsValid() || view->Parent() != NULL ||
		view->Window() != NULL || view->fBitmap != NULL)
		return;
	fPrivate->views.push_back(view);
	view->_Attach(NULL, this, &fPrivate->pixels);
}

// Hands ownership back to the caller: the view is detached but not deleted. Returns false for a
// view that is not a top view here.
bool BBitmap::RemoveChild(BView* view)
{
	std::vector<BView*>& views = fPrivate->views;
	auto it = std::find(views.begin(), views.end(), view);
	if (it == views.end())
		return false;
	views.erase(it);
	view->_Detach();
	return true;
}

int32 BBitmap::CountChildren() const
{
	return int32(fPrivate->views.size());
}

BView* BBitmap::ChildAt(int32 index) const
{
	if (index < 0 || index >= CountChildren())
		return NULL;
	return fPrivate->views[size_t(index)];
}

const gfx::PixelBuffer& BBitmap::Pixels() const
{
	return fPrivate->pixels;
}
