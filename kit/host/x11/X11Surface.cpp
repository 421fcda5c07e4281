// Presenting pixels through an XImage.

#include "host/x11/X11Surface.h"

#include "host/x11/X11Errors.h"

#include <X11/Xutil.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdlib>
#include <cstring>

namespace host::x11 {

namespace {

int Shift(unsigned long mask)
{
	int shift = 0;
	while (mask != 0 && !(mask & 1)) {
		mask >>= 1;
		shift++;
	}
	return shift;
}

int Bits(unsigned long mask)
{
	int bits = 0;
	for (; mask != 0; mask >>= 1)
		bits += mask & 1;
	return bits;
}

// One 8-bit channel placed under `mask`.
unsigned long Place(uint32 channel, unsigned long mask)
{
	int bits = Bits(mask);
	unsigned long value = bits >= 8 ? channel << (bits - 8) : channel >> (8 - bits);
	return (value << Shift(mask)) & mask;
}

bool HostIsLittleEndian()
{
	const uint16 probe = 1;
	return *reinterpret_cast<const uint8*>(&probe) == 1;
}

// The server takes our 0xAARRGGBB words as they are (it ignores the top byte).
bool IsStraight(const XImage* image)
{
	return image->bits_per_pixel == 32 && image->red_mask == 0xff0000 &&
		   image->green_mask == 0xff00 && image->blue_mask == 0xff &&
		   (image->byte_order == LSBFirst) == HostIsLittleEndian();
}

} // namespace

Surface::Surface(::Display* display, const VisualFormat& format)
	: fDisplay(display), fFormat(format)
{
}

bool Surface::SendsStraight() const
{
	XImage* probe =
		XCreateImage(fDisplay, fFormat.visual, fFormat.depth, ZPixmap, 0, nullptr, 1, 1, 32, 0);
	if (probe == nullptr)
		return false;
	const bool straight = IsStraight(probe);
	XDestroyImage(probe);
	return straight;
}

void Surface::SendStraight(::Window window, GC gc, gfx::PixelBuffer& pixels,
						   const std::vector<gfx::IntRect>& rects)
{
	XImage* image = XCreateImage(fDisplay, fFormat.visual, fFormat.depth, ZPixmap, 0,
								 reinterpret_cast<char*>(pixels.Data()), unsigned(pixels.Width()),
								 unsigned(pixels.Height()), 32, pixels.BytesPerRow());
	if (image == nullptr)
		return;
	for (const gfx::IntRect& rect : rects) {
		const gfx::IntRect r = rect.Intersect(pixels.Bounds());
		if (!r.IsEmpty())
			XPutImage(fDisplay, window, gc, image, r.left, r.top, r.left, r.top,
					  unsigned(r.Width()), unsigned(r.Height()));
	}
	image->data = nullptr; // the pixels are the caller's
	XDestroyImage(image);
}

Surface::~Surface()
{
	Release();
}

void Surface::Release()
{
	if (fImage == nullptr)
		return;
	if (fShared) {
		XShmDetach(fDisplay, &fShm);
		XSync(fDisplay, False);
		shmdt(fShm.shmaddr);
		fImage->data = nullptr;
	}
	XDestroyImage(fImage);
	fImage = nullptr;
	fShared = false;
	fLastPut = 0;
}

void Surface::Abandon()
{
	if (fImage == nullptr)
		return;
	if (fShared) {
		shmdt(fShm.shmaddr);
		fImage->data = nullptr;
	}
	// Client-side only: frees the structure and a plain image's pixels.
	XDestroyImage(fImage);
	fImage = nullptr;
	fShared = false;
}

// The extension is asked for here, after the first frame has gone out plain,
// rather than at the connection's start: that costs round trips before it.
bool Surface::AllocateShared(int32 width, int32 height)
{
	if (!XShmQueryExtension(fDisplay))
		return false;
	fImage = XShmCreateImage(fDisplay, fFormat.visual, fFormat.depth, ZPixmap, nullptr, &fShm,
							 width, height);
	if (fImage == nullptr)
		return false;
	fShm.shmid =
		shmget(IPC_PRIVATE, size_t(fImage->bytes_per_line) * size_t(height), IPC_CREAT | 0600);
	if (fShm.shmid < 0) {
		XDestroyImage(fImage);
		fImage = nullptr;
		return false;
	}
	fShm.shmaddr = fImage->data = static_cast<char*>(shmat(fShm.shmid, nullptr, 0));
	fShm.readOnly = False;
	bool attached = fShm.shmaddr != reinterpret_cast<char*>(-1);
	if (attached) {
		ErrorTrap trap(fDisplay);
		XShmAttach(fDisplay, &fShm);
		attached = !trap.Failed();
	}
	// Marked for removal now, so the segment goes away with the process.
	shmctl(fShm.shmid, IPC_RMID, nullptr);
	if (!attached) {
		if (fShm.shmaddr != reinterpret_cast<char*>(-1))
			shmdt(fShm.shmaddr);
		fImage->data = nullptr;
		XDestroyImage(fImage);
		fImage = nullptr;
		return false;
	}
	fShared = true;
	return true;
}

bool Surface::Allocate(int32 width, int32 height)
{
	if (fImage != nullptr && fImage->width == width && fImage->height == height)
		return true;
	Release();
	if (fTryShared && AllocateShared(width, height))
		return true;
	// A remote server or one without free segments: plain images from now on.
	fTryShared = false;
	fImage = XCreateImage(fDisplay, fFormat.visual, fFormat.depth, ZPixmap, 0, nullptr, width,
						  height, 32, 0);
	if (fImage == nullptr)
		return false;
	fImage->data = static_cast<char*>(malloc(size_t(fImage->bytes_per_line) * size_t(height)));
	if (fImage->data != nullptr)
		return true;
	XDestroyImage(fImage);
	fImage = nullptr;
	return false;
}

void Surface::Convert(const gfx::PixelBuffer& pixels, const gfx::IntRect& rect)
{
	const bool straight = IsStraight(fImage);
	for (int32 y = rect.top; y <= rect.bottom; y++) {
		const uint32* source = pixels.Row(y) + rect.left;
		if (straight) {
			char* row = fImage->data + size_t(y) * size_t(fImage->bytes_per_line);
			memcpy(row + size_t(rect.left) * 4, source, size_t(rect.Width()) * 4);
			continue;
		}
		for (int32 x = 0; x < rect.Width(); x++) {
			uint32 p = source[x];
			unsigned long value = Place((p >> 16) & 0xff, fImage->red_mask) |
								  Place((p >> 8) & 0xff, fImage->green_mask) |
								  Place(p & 0xff, fImage->blue_mask);
			XPutPixel(fImage, rect.left + x, y, value);
		}
	}
}

bool Surface::Stage(const gfx::PixelBuffer& pixels, const std::vector<gfx::IntRect>& rects,
					std::vector<gfx::IntRect>* staged)
{
	if (fImage == nullptr || fImage->width != pixels.Width() || fImage->height != pixels.Height())
		return false;
	for (const gfx::IntRect& rect : rects) {
		gfx::IntRect r = rect.Intersect(pixels.Bounds());
		if (r.IsEmpty())
			continue;
		Convert(pixels, r);
		staged->push_back(r);
	}
	return true;
}

void Surface::Send(::Window window, GC gc, const std::vector<gfx::IntRect>& staged)
{
	for (size_t i = 0; i < staged.size(); i++) {
		const gfx::IntRect& r = staged[i];
		if (!fShared) {
			XPutImage(fDisplay, window, gc, fImage, r.left, r.top, r.left, r.top, r.Width(),
					  r.Height());
			continue;
		}
		// The server handles them in order: the last one read means all are.
		fLastPut = NextRequest(fDisplay);
		XShmPutImage(fDisplay, window, gc, fImage, r.left, r.top, r.left, r.top, r.Width(),
					 r.Height(), False);
	}
}

// Every event and reply names the last request the server had handled by
// then; while the pointer moves, that is past the put long before the next
// frame. No completion events are asked for: each would wake the host thread.
void Surface::WaitUntilRead()
{
	if (!fShared || fLastPut == 0 || long(LastKnownRequestProcessed(fDisplay) - fLastPut) >= 0)
		return;
	XSync(fDisplay, False);
}

} // namespace host::x11
