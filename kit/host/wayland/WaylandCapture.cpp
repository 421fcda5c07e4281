// A picture of one output, and the pixels in it.

#include "host/wayland/WaylandCapture.h"

#include "host/wayland/WaylandBuffer.h"

#include <Catalog.h>

#include <wayland-client.h>
#include <wlr-screencopy-unstable-v1.h>

namespace host::wayland {

namespace {

// Far beyond any output, and small enough that a stride times a height fits.
constexpr uint32 kLargestSide = 16384;

// The handlers get back the capture that was registered as listener data in the constructor and
// pass the event on to it.
void Buffer(void* data, zwlr_screencopy_frame_v1*, uint32 format, uint32 width, uint32 height,
			uint32 stride)
{
	static_cast<WaylandCapture*>(data)->OnBuffer(format, width, height, stride);
}

void Flags(void* data, zwlr_screencopy_frame_v1*, uint32 flags)
{
	static_cast<WaylandCapture*>(data)->OnFlags(flags);
}

void Ready(void* data, zwlr_screencopy_frame_v1*, uint32, uint32, uint32)
{
	static_cast<WaylandCapture*>(data)->OnReady();
}

void Failed(void* data, zwlr_screencopy_frame_v1*)
{
	static_cast<WaylandCapture*>(data)->Fail(
		B_TRANSLATE_MARK("The compositor could not capture the screen."));
}

// Empty but present: libwayland aborts when an event arrives for a null handler.
void Damage(void*, zwlr_screencopy_frame_v1*, uint32, uint32, uint32, uint32) {}
void LinuxDmabuf(void*, zwlr_screencopy_frame_v1*, uint32, uint32, uint32) {}
void BufferDone(void*, zwlr_screencopy_frame_v1*) {}

const zwlr_screencopy_frame_v1_listener kFrameListener = {Buffer, Flags,	   Ready,	  Failed,
														  Damage, LinuxDmabuf, BufferDone};

bool Swapped(int32 transform)
{
	// Odd values of wl_output's transform are quarter turns, so 1, 3, 5 and 7 exchange width and
	// height.
	return (transform & 1) != 0; // 90 and 270, flipped or not
}

bool Readable(uint32 format)
{
	// Exactly the layouts At can take apart: 8 bits a channel, differing only in whether red or
	// blue sits in the low byte.
	return format == WL_SHM_FORMAT_XRGB8888 || format == WL_SHM_FORMAT_ARGB8888 ||
		   format == WL_SHM_FORMAT_XBGR8888 || format == WL_SHM_FORMAT_ABGR8888;
}

} // namespace

WaylandCapture::WaylandCapture(zwlr_screencopy_manager_v1* manager, wl_shm* shm, wl_output* output)
	: fShm(shm), fOutput(output)
{
	fFrame.Reset(zwlr_screencopy_manager_v1_capture_output(manager, 0, output));
	zwlr_screencopy_frame_v1_add_listener(fFrame, &kFrameListener, this);
}

WaylandCapture::~WaylandCapture() = default;

// Version 1 names one shm buffer; a later one may name several, and we take
// the first we can read.
void WaylandCapture::OnBuffer(uint32 format, uint32 width, uint32 height, uint32 stride)
{
	// Also keeps to one copy request per frame: once a buffer exists, further offers are ignored.
	if (fState != State::kWaiting || fBuffer != nullptr)
		return;
	if (!Readable(format))
		return Fail(B_TRANSLATE_MARK(
			"The screen's picture came in a pixel format this program cannot read."));
	// The sides are bounded before width * 4 is computed, so it reaches at most 65536 and cannot
	// wrap. The stride must be a multiple of 4 because At steps through rows in whole pixels.
	if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide ||
		stride < width * 4 || stride % 4 != 0 || stride > kLargestSide * 8)
		return Fail(B_TRANSLATE_MARK("The screen's picture came with an impossible size."));
	fBuffer =
		std::make_unique<WaylandBuffer>(fShm, int32(width), int32(height), int32(stride), format);
	if (!fBuffer->Valid())
		return Fail(B_TRANSLATE_MARK("There is not enough memory for a picture of the screen."));
	fFormat = format;
	// Asks the compositor to fill our buffer; nothing in it is a picture until the ready event.
	// fFormat is kept for At.
	zwlr_screencopy_frame_v1_copy(fFrame, fBuffer->Handle());
}

void WaylandCapture::OnReady()
{
	if (fState != State::kWaiting)
		return;
	// A ready event without a buffer has no picture behind it, so it counts as a failure rather
	// than leaving At a null fBuffer.
	if (fBuffer == nullptr)
		return Fail(B_TRANSLATE_MARK("The compositor could not capture the screen."));
	fState = State::kReady;
	fFrame.Reset();
}

void WaylandCapture::Fail(const char* reason)
{
	// The first outcome stands: a later failure changes neither a finished picture nor an earlier
	// reason.
	if (fState != State::kWaiting)
		return;
	fState = State::kFailed;
	fFailure = reason;
	fFrame.Reset();
}

int32 WaylandCapture::ShownWidth(int32 transform) const
{
	if (fBuffer == nullptr)
		return 0;
	return Swapped(transform) ? fBuffer->Height() : fBuffer->Width();
}

int32 WaylandCapture::ShownHeight(int32 transform) const
{
	if (fBuffer == nullptr)
		return 0;
	return Swapped(transform) ? fBuffer->Width() : fBuffer->Height();
}

// The output's transform turned its picture to show it; the point is turned
// back to where it lies in the picture.
rgb_color WaylandCapture::At(int32 x, int32 y, int32 transform) const
{
	const int32 w = ShownWidth(transform) - 1;
	const int32 h = ShownHeight(transform) - 1;
	// For a 1920 by 1080 picture at transform 90 the shown size is 1080 by 1920, so w is 1079 and
	// h 1919. The shown corner (0, 0) maps to (0, 1079), the picture's bottom left, and (1079,
	// 1919) to (1919, 0), its top right.
	struct
	{
		int32 x, y;
	} const inPicture[8] = {
		{x, y},			// normal
		{y, w - x},		// 90
		{w - x, h - y}, // 180
		{h - y, x},		// 270
		{w - x, y},		// flipped
		{h - y, w - x}, // flipped 90
		{x, h - y},		// flipped 180
		{y, x},			// flipped 270
	};
	int32 px = inPicture[transform & 7].x;
	int32 py = inPicture[transform & 7].y;
	// The rows are stored bottom first then, so in a picture 1080 high row 0 is read from row
	// 1079. This comes after the turn because it concerns the buffer, not the output.
	if (fYInverted)
		py = fBuffer->Height() - 1 - py;
	// The stride is in bytes and may exceed the width: at 7744 a row takes 1936 pixels, and (5, 2)
	// is element 2 * 1936 + 5 = 3877.
	const uint32 pixel = fBuffer->Pixels()[size_t(py) * size_t(fBuffer->Stride() / 4) + size_t(px)];
	const uint8 high = uint8(pixel >> 16);
	const uint8 low = uint8(pixel);
	// Pixel 0x112233 has red 0x11 and blue 0x33 in the RGB orders, and the reverse in the BGR
	// ones. Alpha is ignored and reported as 255.
	const bool bgr = fFormat == WL_SHM_FORMAT_XBGR8888 || fFormat == WL_SHM_FORMAT_ABGR8888;
	return rgb_color{bgr ? low : high, uint8(pixel >> 8), bgr ? high : low, 255};
}

} // namespace host::wayland
