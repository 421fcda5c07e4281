#ifndef HOST_X11_X11_SURFACE_H
#define HOST_X11_X11_SURFACE_H

// The image a window's pixels go through on their way to the server.
// Implements: one persistent XImage per window, in shared memory when the
// server offers MIT-SHM (falling back to XPutImage on any failure; a put is
// known read by the request numbers the server's events carry), a straight
// copy for 0xRRGGBB visuals and a conversion by the masks for other TrueColor
// ones (BGR, 16-bit), and puts straight from the caller's pixels for 0xRRGGBB.
// Lacks: visual classes other than TrueColor, XRender.

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include "gfx/PixelBuffer.h"

#include <vector>

namespace host::x11 {

struct VisualFormat
{
	Visual* visual = nullptr;
	int depth = 0;
};

class Surface
{
public:
	Surface(::Display* display, const VisualFormat& format);
	~Surface();
	// The connection is gone: frees what is ours without a word to the server.
	void Abandon();
	Surface(const Surface&) = delete;
	Surface& operator=(const Surface&) = delete;

	// Presenting goes in three steps, so that only the middle one needs the
	// caller's pixels (and its lock) and only the others talk to the server.
	// Makes the image `width` x `height`; false when it cannot be had.
	bool Allocate(int32 width, int32 height);
	// Copies the rectangles of `pixels` into the image and lists them clipped
	// in `staged`; false when `pixels` and the image differ in size.
	bool Stage(const gfx::PixelBuffer& pixels, const std::vector<gfx::IntRect>& rects,
			   std::vector<gfx::IntRect>* staged);
	void Send(::Window window, GC gc, const std::vector<gfx::IntRect>& staged);
	bool Allocated() const { return fImage != nullptr; }
	// Before the image changes: returns once the server has read the last
	// shared-memory put, at once as a rule.
	void WaitUntilRead();

	// Without an image of ours: when the server takes our pixels as they are,
	// the rectangles of `pixels` go through the connection from where they
	// lie. Xlib has read them when SendStraight returns.
	bool SendsStraight() const;
	void SendStraight(::Window window, GC gc, gfx::PixelBuffer& pixels,
					  const std::vector<gfx::IntRect>& rects);

private:
	bool AllocateShared(int32 width, int32 height);
	void Release();
	void Convert(const gfx::PixelBuffer& pixels, const gfx::IntRect& rect);

	::Display* fDisplay;
	VisualFormat fFormat;
	XImage* fImage = nullptr;
	XShmSegmentInfo fShm = {};
	bool fShared = false;
	bool fTryShared = true;		// until the server has refused it once
	unsigned long fLastPut = 0; // the request number of the last shared put, 0 for none
};

} // namespace host::x11

#endif
