// A window of the in-memory host.

#include "HeadlessWindow.h"

#include "HeadlessDisplay.h"

#include <cstring>

namespace host::headless {

// Keeps a window's last presented pixels for tests to read, and passes showing, moving, resizing
// and activation on to the display. Present() copies damaged parts of a frame into fScreen, which
// PixelAt() and Snapshot() read under the same fPixelLock. That lock is not held during calls to
// the display. BRect edges are inclusive, hence the + 1: a frame from 0 to 99 at scale 2 is 200
// device pixels wide.
HeadlessWindow::HeadlessWindow(HeadlessDisplay& display, const WindowSpec& request, EventSink* sink,
							   int32 scale)
	: fDisplay(display), fSink(sink), fOwner(request.owner), fKind(request.kind),
	  fFrame(request.frame), fScale(scale), fScreen((request.frame.IntegerWidth() + 1) * scale,
													(request.frame.IntegerHeight() + 1) * scale)
{
}

HeadlessWindow::~HeadlessWindow()
{
	fDisplay.Forget(this);
}

void HeadlessWindow::Show()
{
	fDisplay.Show(this);
}

void HeadlessWindow::Hide()
{
	fDisplay.Hide(this);
}

void HeadlessWindow::SetTitle(const char*) {}

void HeadlessWindow::MoveTo(BPoint leftTop)
{
	fDisplay.Moved(this, leftTop);
}

void HeadlessWindow::ResizeTo(int32 width, int32 height)
{
	fDisplay.Resized(this, width, height);
	std::lock_guard lock(fPixelLock);
	fScreen.Resize(width * fScale, height * fScale);
}

void HeadlessWindow::Activate()
{
	fDisplay.Activate(this);
}

void HeadlessWindow::Present(const gfx::PixelBuffer& frame, const gfx::IntRect* rects, int32 count)
{
	std::lock_guard lock(fPixelLock);
	if (frame.Width() != fScreen.Width() || frame.Height() != fScreen.Height())
		fScreen.Resize(frame.Width(), frame.Height());
	for (int32 i = 0; i < count; i++) {
		// Clipping to the screen, which has the frame's size by now, keeps both the read and the
		// write inside their buffers.
		gfx::IntRect r = rects[i].Intersect(fScreen.Bounds());
		if (r.IsEmpty())
			continue;
		for (int32 y = r.top; y <= r.bottom; y++)
			std::memcpy(fScreen.Row(y) + r.left, frame.Row(y) + r.left, size_t(r.Width()) * 4);
	}
	// Set even when count is 0.
	fPresented = true;
}

rgb_color HeadlessWindow::PixelAt(int32 x, int32 y) const
{
	std::lock_guard lock(fPixelLock);
	if (!fPresented || !fScreen.Bounds().Contains(x, y))
		return rgb_color{0, 0, 0, 0};
	return fScreen.At(x, y);
}

gfx::PixelBuffer HeadlessWindow::Snapshot() const
{
	std::lock_guard lock(fPixelLock);
	return fPresented ? fScreen : gfx::PixelBuffer();
}

} // namespace host::headless
