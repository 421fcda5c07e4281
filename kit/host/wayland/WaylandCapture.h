#ifndef HOST_WAYLAND_WAYLAND_CAPTURE_H
#define HOST_WAYLAND_WAYLAND_CAPTURE_H

// One picture of one output, through zwlr_screencopy_manager_v1.
// Implements: a single capture without the cursor into a wl_shm buffer of
// the size, stride and format the compositor names (32-bit RGB orders
// only), the y-inverted flag, the pixel under a point of the output as it is
// shown, through its transform.
// Lacks: dmabuf buffers; formats other than 8 bits a channel; damage.

#include "host/wayland/WaylandBuffer.h"
#include "host/wayland/WaylandProxy.h"

#include <GraphicsDefs.h>
#include <SupportDefs.h>

#include <memory>
#include <string>

namespace host::wayland {

class WaylandBuffer;

class WaylandCapture
{
public:
	enum class State { kWaiting, kReady, kFailed };

	// Asks for the picture at once; the answer comes through the connection.
	WaylandCapture(zwlr_screencopy_manager_v1* manager, wl_shm* shm, wl_output* output);
	~WaylandCapture();
	WaylandCapture(const WaylandCapture&) = delete;
	WaylandCapture& operator=(const WaylandCapture&) = delete;

	wl_output* Output() const { return fOutput; }
	State Progress() const { return fState; }
	// Why it failed, as a sentence for the user.
	const std::string& Failure() const { return fFailure; }
	// The size of the output as shown through `transform` (wl_output's), in
	// device pixels.
	int32 ShownWidth(int32 transform) const;
	int32 ShownHeight(int32 transform) const;
	// The pixel at (x, y) of the output as shown; the point must lie inside.
	rgb_color At(int32 x, int32 y, int32 transform) const;

	// The frame's events.
	void OnBuffer(uint32 format, uint32 width, uint32 height, uint32 stride);
	void OnFlags(uint32 flags) { fYInverted = (flags & 1) != 0; }
	void OnReady();
	void Fail(const char* reason);

private:
	wl_shm* fShm;
	wl_output* fOutput;
	WaylandProxy<zwlr_screencopy_frame_v1> fFrame;
	std::unique_ptr<WaylandBuffer> fBuffer;
	uint32 fFormat = 0;
	bool fYInverted = false;
	State fState = State::kWaiting;
	std::string fFailure;
};

} // namespace host::wayland

#endif
