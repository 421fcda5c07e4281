#ifndef HOST_WAYLAND_WAYLAND_BUFFER_H
#define HOST_WAYLAND_WAYLAND_BUFFER_H

// A wl_shm buffer of 32-bit pixels in memory shared with the compositor.
// Implements: one anonymous memfd per buffer, mapped for our writes (and the
// compositor's, for a screen copy) and handed to the compositor as a pool
// holding just this buffer; whether the compositor still reads it; XRGB8888
// by default, any 32-bit format and row stride on request.
// Lacks: one pool for several buffers.

#include "host/wayland/WaylandProxy.h"

#include <SupportDefs.h>

namespace host::wayland {

class WaylandBuffer
{
public:
	// Valid() is false when the memory could not be had.
	WaylandBuffer(wl_shm* shm, int32 width, int32 height);
	// `stride` is in bytes, at least width * 4; `format` a wl_shm format.
	WaylandBuffer(wl_shm* shm, int32 width, int32 height, int32 stride, uint32 format);
	~WaylandBuffer();
	WaylandBuffer(const WaylandBuffer&) = delete;
	WaylandBuffer& operator=(const WaylandBuffer&) = delete;

	bool Valid() const { return fBuffer != nullptr; }
	int32 Width() const { return fWidth; }
	int32 Height() const { return fHeight; }
	int32 Stride() const { return fStride; }
	uint32* Pixels() { return fPixels; }
	const uint32* Pixels() const { return fPixels; }
	wl_buffer* Handle() { return fBuffer; }
	// Between an attach and the compositor's release.
	bool Busy() const { return fBusy; }
	void SetBusy() { fBusy = true; }
	void OnRelease() { fBusy = false; }

private:
	int32 fWidth;
	int32 fHeight;
	int32 fStride;
	uint32* fPixels = nullptr;
	WaylandProxy<wl_buffer> fBuffer;
	bool fBusy = false;
};

} // namespace host::wayland

#endif
