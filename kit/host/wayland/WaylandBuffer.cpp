// Shared-memory buffers.

#include "host/wayland/WaylandBuffer.h"

#include <sys/mman.h>
#include <unistd.h>

namespace host::wayland {

namespace {

void Release(void* data, wl_buffer*)
{
	static_cast<WaylandBuffer*>(data)->OnRelease();
}

const wl_buffer_listener kBufferListener = {Release};

} // namespace

WaylandBuffer::WaylandBuffer(wl_shm* shm, int32 width, int32 height)
	: WaylandBuffer(shm, width, height, width * 4, WL_SHM_FORMAT_XRGB8888)
{
}

WaylandBuffer::WaylandBuffer(wl_shm* shm, int32 width, int32 height, int32 stride, uint32 format)
	: fWidth(width), fHeight(height), fStride(stride)
{
	// Widened before multiplying, so the product is not computed in 32 bits.
	const size_t size = size_t(stride) * size_t(height);
	int fd = memfd_create("kit-frame", MFD_CLOEXEC);
	// Each early return leaves fBuffer null, which is what Valid() tests.
	if (fd < 0)
		return;
	if (ftruncate(fd, off_t(size)) != 0) {
		close(fd);
		return;
	}
	void* memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
	if (memory == MAP_FAILED) {
		close(fd);
		return;
	}
	fPixels = static_cast<uint32*>(memory);
	WaylandProxy<wl_shm_pool> pool(wl_shm_create_pool(shm, fd, int32(size)));
	fBuffer.Reset(wl_shm_pool_create_buffer(pool, 0, width, height, stride, format));
	// The mapping and the pool no longer need our descriptor: a mapping outlives it, and
	// libwayland duplicates descriptors it sends.
	close(fd);
	// The listener keeps `this`, so the object must stay at its address; copying is deleted.
	wl_buffer_add_listener(fBuffer, &kBufferListener, this);
}

WaylandBuffer::~WaylandBuffer()
{
	// The buffer goes before the memory it describes is unmapped.
	fBuffer.Reset();
	if (fPixels != nullptr)
		munmap(fPixels, size_t(fStride) * size_t(fHeight));
}

} // namespace host::wayland
