#ifndef HOST_HEADLESS_HEADLESS_WINDOW_H
#define HOST_HEADLESS_HEADLESS_WINDOW_H

// A window of the in-memory host.
// Implements: a place on the screen, the pixels last presented, showing and
// hiding through the display, moves reported back as a real desktop does.
// Lacks: decoration, a title anyone sees, stacking beyond the display's
// order, a real screen.

#include "gfx/PixelBuffer.h"
#include "host/Host.h"

#include <mutex>

namespace host::headless {

class HeadlessDisplay;

class HeadlessWindow : public host::Window
{
public:
	HeadlessWindow(HeadlessDisplay& display, const WindowSpec& request, EventSink* sink,
				   int32 scale);
	~HeadlessWindow() override;

	void Show() override;
	void Hide() override;
	void SetTitle(const char* title) override;
	void MoveTo(BPoint leftTop) override;
	void ResizeTo(int32 width, int32 height) override;
	void Activate() override;
	void Present(const gfx::PixelBuffer& frame, const gfx::IntRect* rects, int32 count) override;

	// The rest belong to the display's lock.
	EventSink* Sink() const { return fSink; }
	const BWindow* Owner() const { return fOwner; }
	WindowKind Kind() const { return fKind; }
	BRect Frame() const { return fFrame; }
	bool IsShown() const { return fShown; }
	void SetShown(bool shown) { fShown = shown; }
	void SetFrame(BRect frame) { fFrame = frame; }

	// Device pixels.
	rgb_color PixelAt(int32 x, int32 y) const;
	gfx::PixelBuffer Snapshot() const;

private:
	HeadlessDisplay& fDisplay;
	EventSink* fSink;
	const BWindow* fOwner;
	WindowKind fKind;
	BRect fFrame;
	const int32 fScale;
	bool fShown = false;

	mutable std::mutex fPixelLock;
	gfx::PixelBuffer fScreen;
	bool fPresented = false;
};

} // namespace host::headless

#endif
