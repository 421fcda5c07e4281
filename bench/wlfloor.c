// The floor of a Wayland client's start, for bench/startup.sh to set beside
// the picker under a compositor: an xdg_toplevel of 401 x 131, as large as the
// picker's window, that attaches one wl_shm frame (a gray field with a darker
// band, so that it shows more than one color) on its first configure and then
// waits. With --drag the band is upright and follows the pointer while a
// button is held, a frame each time the compositor has shown the last one
// (as a client paced by frame callbacks draws), so that a drag has a floor.
// libwayland-client alone and C, so that no runtime of its own weighs in.
//
//   wlfloor [--drag]
#define _GNU_SOURCE
#include "xdg-shell.h"

#include <linux/input-event-codes.h>
#include <stdbool.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

enum { kWidth = 401, kHeight = 131, kStride = kWidth * 4, kBytes = kStride * kHeight, kBand = 8 };

struct Floor
{
	struct wl_compositor* compositor;
	struct wl_shm* shm;
	struct wl_seat* seat;
	struct xdg_wm_base* wmBase;
	struct wl_surface* surface;
	struct wl_buffer* buffer;
	uint32_t* pixels;
	bool configured;
	bool drag;
	bool held;
	bool waiting; // for the compositor to show the last frame
	int bandX;
	int pendingX;
};

static void Paint(struct Floor* floor, int bandX);

// One frame at a time: motion meanwhile is drawn once the compositor has
// shown the last one.
static void FrameDone(void* data, struct wl_callback* callback, uint32_t time)
{
	(void)time;
	struct Floor* floor = data;
	wl_callback_destroy(callback);
	floor->waiting = false;
	if (floor->pendingX != floor->bandX)
		Paint(floor, floor->pendingX);
}

static const struct wl_callback_listener kFrameListener = {.done = FrameDone};

// The whole frame at first; then the band's old and new columns alone.
static void Paint(struct Floor* floor, int bandX)
{
	const int oldX = floor->bandX;
	for (int y = 0; y < kHeight; y++) {
		uint32_t* row = floor->pixels + (size_t)y * kWidth;
		for (int x = 0; x < kWidth; x++) {
			const bool band = floor->drag ? x >= bandX && x < bandX + kBand : y >= 40 && y < 90;
			row[x] = band ? 0xff606060u : 0xffd8d8d8u;
		}
	}
	floor->bandX = bandX;
	wl_surface_attach(floor->surface, floor->buffer, 0, 0);
	if (floor->configured) {
		wl_surface_damage_buffer(floor->surface, oldX, 0, kBand, kHeight);
		wl_surface_damage_buffer(floor->surface, bandX, 0, kBand, kHeight);
	} else {
		wl_surface_damage_buffer(floor->surface, 0, 0, kWidth, kHeight);
	}
	if (floor->drag) {
		wl_callback_add_listener(wl_surface_frame(floor->surface), &kFrameListener, floor);
		floor->waiting = true;
	}
	wl_surface_commit(floor->surface);
}

static bool MakeBuffer(struct Floor* floor)
{
	const int fd = memfd_create("wlfloor", MFD_CLOEXEC);
	if (fd < 0 || ftruncate(fd, kBytes) != 0)
		return false;
	floor->pixels = mmap(NULL, kBytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
	if (floor->pixels == MAP_FAILED)
		return false;
	struct wl_shm_pool* pool = wl_shm_create_pool(floor->shm, fd, kBytes);
	floor->buffer =
		wl_shm_pool_create_buffer(pool, 0, kWidth, kHeight, kStride, WL_SHM_FORMAT_XRGB8888);
	wl_shm_pool_destroy(pool);
	close(fd);
	return true;
}

static void MoveBand(struct Floor* floor, int x)
{
	floor->pendingX = x < 0 ? 0 : x > kWidth - kBand ? kWidth - kBand : x;
	if (!floor->waiting && floor->pendingX != floor->bandX)
		Paint(floor, floor->pendingX);
}

static void PointerEnter(void* data, struct wl_pointer* pointer, uint32_t serial,
						 struct wl_surface* surface, wl_fixed_t x, wl_fixed_t y)
{
	(void)data, (void)pointer, (void)serial, (void)surface, (void)x, (void)y;
}

static void PointerLeave(void* data, struct wl_pointer* pointer, uint32_t serial,
						 struct wl_surface* surface)
{
	(void)data, (void)pointer, (void)serial, (void)surface;
}

static void PointerMotion(void* data, struct wl_pointer* pointer, uint32_t time, wl_fixed_t x,
						  wl_fixed_t y)
{
	(void)pointer, (void)time, (void)y;
	struct Floor* floor = data;
	if (floor->held)
		MoveBand(floor, wl_fixed_to_int(x));
}

static void PointerButton(void* data, struct wl_pointer* pointer, uint32_t serial, uint32_t time,
						  uint32_t button, uint32_t state)
{
	(void)pointer, (void)serial, (void)time;
	struct Floor* floor = data;
	if (button == BTN_LEFT)
		floor->held = state == WL_POINTER_BUTTON_STATE_PRESSED;
}

static void PointerAxis(void* data, struct wl_pointer* pointer, uint32_t time, uint32_t axis,
						wl_fixed_t value)
{
	(void)data, (void)pointer, (void)time, (void)axis, (void)value;
}

static const struct wl_pointer_listener kPointerListener = {
	.enter = PointerEnter,
	.leave = PointerLeave,
	.motion = PointerMotion,
	.button = PointerButton,
	.axis = PointerAxis,
};

static void SeatCapabilities(void* data, struct wl_seat* seat, uint32_t capabilities)
{
	struct Floor* floor = data;
	if (floor->drag && (capabilities & WL_SEAT_CAPABILITY_POINTER) != 0)
		wl_pointer_add_listener(wl_seat_get_pointer(seat), &kPointerListener, floor);
}

static void SeatName(void* data, struct wl_seat* seat, const char* name)
{
	(void)data, (void)seat, (void)name;
}

static const struct wl_seat_listener kSeatListener = {
	.capabilities = SeatCapabilities,
	.name = SeatName,
};

static void WmBasePing(void* data, struct xdg_wm_base* wmBase, uint32_t serial)
{
	(void)data;
	xdg_wm_base_pong(wmBase, serial);
}

static const struct xdg_wm_base_listener kWmBaseListener = {.ping = WmBasePing};

static void SurfaceConfigure(void* data, struct xdg_surface* surface, uint32_t serial)
{
	struct Floor* floor = data;
	xdg_surface_ack_configure(surface, serial);
	if (floor->configured)
		return;
	Paint(floor, 0);
	floor->configured = true;
}

static const struct xdg_surface_listener kSurfaceListener = {.configure = SurfaceConfigure};

// The size the compositor suggests is ignored: the window keeps the picker's.
static void ToplevelConfigure(void* data, struct xdg_toplevel* toplevel, int32_t width,
							  int32_t height, struct wl_array* states)
{
	(void)data, (void)toplevel, (void)width, (void)height, (void)states;
}

static void ToplevelClose(void* data, struct xdg_toplevel* toplevel)
{
	(void)data, (void)toplevel;
}

static const struct xdg_toplevel_listener kToplevelListener = {
	.configure = ToplevelConfigure,
	.close = ToplevelClose,
};

static void Global(void* data, struct wl_registry* registry, uint32_t name, const char* interface,
				   uint32_t version)
{
	(void)version;
	struct Floor* floor = data;
	if (strcmp(interface, wl_compositor_interface.name) == 0) {
		floor->compositor = wl_registry_bind(registry, name, &wl_compositor_interface, 4);
	} else if (strcmp(interface, wl_shm_interface.name) == 0) {
		floor->shm = wl_registry_bind(registry, name, &wl_shm_interface, 1);
	} else if (strcmp(interface, xdg_wm_base_interface.name) == 0) {
		floor->wmBase = wl_registry_bind(registry, name, &xdg_wm_base_interface, 1);
		xdg_wm_base_add_listener(floor->wmBase, &kWmBaseListener, floor);
	} else if (strcmp(interface, wl_seat_interface.name) == 0 && floor->drag &&
			   floor->seat == NULL) {
		floor->seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
		wl_seat_add_listener(floor->seat, &kSeatListener, floor);
	}
}

static void GlobalRemove(void* data, struct wl_registry* registry, uint32_t name)
{
	(void)data, (void)registry, (void)name;
}

static const struct wl_registry_listener kRegistryListener = {
	.global = Global,
	.global_remove = GlobalRemove,
};

int main(int argc, char** argv)
{
	struct Floor floor = {.drag = argc > 1 && strcmp(argv[1], "--drag") == 0};
	struct wl_display* display = wl_display_connect(NULL);
	if (display == NULL) {
		fprintf(stderr, "wlfloor: no Wayland display\n");
		return 1;
	}
	struct wl_registry* registry = wl_display_get_registry(display);
	wl_registry_add_listener(registry, &kRegistryListener, &floor);
	wl_display_roundtrip(display);
	if (floor.compositor == NULL || floor.shm == NULL || floor.wmBase == NULL) {
		fprintf(stderr, "wlfloor: the compositor lacks wl_shm or xdg_wm_base\n");
		return 1;
	}
	floor.surface = wl_compositor_create_surface(floor.compositor);
	if (!MakeBuffer(&floor)) {
		perror("wlfloor: shared memory");
		return 1;
	}
	struct xdg_surface* surface = xdg_wm_base_get_xdg_surface(floor.wmBase, floor.surface);
	xdg_surface_add_listener(surface, &kSurfaceListener, &floor);
	struct xdg_toplevel* toplevel = xdg_surface_get_toplevel(surface);
	xdg_toplevel_add_listener(toplevel, &kToplevelListener, &floor);
	xdg_toplevel_set_title(toplevel, "wlfloor");
	wl_surface_commit(floor.surface);
	while (wl_display_dispatch(display) >= 0)
		;
	return 0;
}
