/*
 * Each protocol type gets an overload of WaylandDestroy, written by one of two macros, and the
 * WaylandProxy template calls the overload that matches the pointer it holds. A pointer comes in
 * through the constructor, Reset or a move. Reset and the destructor end the object that was held,
 * while Release hands it back without ending it. As ending an object uses its connection, a holder
 * must be emptied or destroyed before the display is disconnected.
 */
#ifndef HOST_WAYLAND_WAYLAND_PROXY_H
#define HOST_WAYLAND_WAYLAND_PROXY_H

// The one owner of a Wayland object: it destroys the object when it goes or
// is given another, with the request the object's kind ends with (release
// where the bound version has it, so the compositor frees its side too).
// Implements: a holder for every kind the host makes, passed as it is to the
// protocol's functions.
// Lacks: sharing; an object with two owners is a fault.

#include <fractional-scale-v1.h>
#include <primary-selection-unstable-v1.h>
#include <viewporter.h>
#include <wayland-client.h>
#include <wayland-cursor.h>
#include <wlr-layer-shell-unstable-v1.h>
#include <wlr-screencopy-unstable-v1.h>
#include <xdg-activation-v1.h>
#include <xdg-decoration-unstable-v1.h>
#include <xdg-shell.h>

#include <utility>

namespace host::wayland {

// How each kind ends. A kind without one here cannot be held.
#define HOST_WAYLAND_DESTROYED_BY(type, request)                                                   \
	inline void WaylandDestroy(type* proxy)                                                        \
	{                                                                                              \
		request(proxy);                                                                            \
	}
// The function names are pasted together from the type, so the type must be the protocol's own
// name. A wl_pointer bound at version 2 is below the 3 that release needs, so it is only destroyed
// on the client's side; from 3 on the release is sent. Sending it to an older object would be a
// protocol error, which ends the connection.
#define HOST_WAYLAND_RELEASED_SINCE(type, version)                                                 \
	inline void WaylandDestroy(type* proxy)                                                        \
	{                                                                                              \
		if (type##_get_version(proxy) >= (version))                                                \
			type##_release(proxy);                                                                 \
		else                                                                                       \
			type##_destroy(proxy);                                                                 \
	}

// For wl_registry and wl_callback the protocol has no destroy request, so their functions free
// just the client's proxy. wl_cursor_theme is no protocol object but belongs to libwayland-cursor;
// it fits in because the macro needs only a function that takes the pointer.
HOST_WAYLAND_DESTROYED_BY(wl_registry, wl_registry_destroy)
HOST_WAYLAND_DESTROYED_BY(wl_compositor, wl_compositor_destroy)
HOST_WAYLAND_DESTROYED_BY(wl_subcompositor, wl_subcompositor_destroy)
HOST_WAYLAND_DESTROYED_BY(wl_shm, wl_shm_destroy)
HOST_WAYLAND_DESTROYED_BY(wl_shm_pool, wl_shm_pool_destroy)
HOST_WAYLAND_DESTROYED_BY(wl_buffer, wl_buffer_destroy)
HOST_WAYLAND_DESTROYED_BY(wl_surface, wl_surface_destroy)
HOST_WAYLAND_DESTROYED_BY(wl_subsurface, wl_subsurface_destroy)
HOST_WAYLAND_DESTROYED_BY(wl_region, wl_region_destroy)
HOST_WAYLAND_DESTROYED_BY(wl_callback, wl_callback_destroy)
HOST_WAYLAND_DESTROYED_BY(wl_data_device_manager, wl_data_device_manager_destroy)
HOST_WAYLAND_DESTROYED_BY(wl_data_source, wl_data_source_destroy)
HOST_WAYLAND_DESTROYED_BY(wl_data_offer, wl_data_offer_destroy)
HOST_WAYLAND_DESTROYED_BY(wl_cursor_theme, wl_cursor_theme_destroy)
HOST_WAYLAND_DESTROYED_BY(xdg_wm_base, xdg_wm_base_destroy)
HOST_WAYLAND_DESTROYED_BY(xdg_surface, xdg_surface_destroy)
HOST_WAYLAND_DESTROYED_BY(xdg_toplevel, xdg_toplevel_destroy)
HOST_WAYLAND_DESTROYED_BY(xdg_popup, xdg_popup_destroy)
HOST_WAYLAND_DESTROYED_BY(xdg_positioner, xdg_positioner_destroy)
HOST_WAYLAND_DESTROYED_BY(xdg_activation_v1, xdg_activation_v1_destroy)
HOST_WAYLAND_DESTROYED_BY(xdg_activation_token_v1, xdg_activation_token_v1_destroy)
HOST_WAYLAND_DESTROYED_BY(zxdg_decoration_manager_v1, zxdg_decoration_manager_v1_destroy)
HOST_WAYLAND_DESTROYED_BY(zxdg_toplevel_decoration_v1, zxdg_toplevel_decoration_v1_destroy)
HOST_WAYLAND_DESTROYED_BY(wp_fractional_scale_manager_v1, wp_fractional_scale_manager_v1_destroy)
HOST_WAYLAND_DESTROYED_BY(wp_fractional_scale_v1, wp_fractional_scale_v1_destroy)
HOST_WAYLAND_DESTROYED_BY(wp_viewporter, wp_viewporter_destroy)
HOST_WAYLAND_DESTROYED_BY(wp_viewport, wp_viewport_destroy)
HOST_WAYLAND_DESTROYED_BY(zwlr_screencopy_manager_v1, zwlr_screencopy_manager_v1_destroy)
HOST_WAYLAND_DESTROYED_BY(zwlr_screencopy_frame_v1, zwlr_screencopy_frame_v1_destroy)
HOST_WAYLAND_DESTROYED_BY(zwlr_layer_shell_v1, zwlr_layer_shell_v1_destroy)
HOST_WAYLAND_DESTROYED_BY(zwlr_layer_surface_v1, zwlr_layer_surface_v1_destroy)
HOST_WAYLAND_DESTROYED_BY(zwp_primary_selection_device_manager_v1,
						  zwp_primary_selection_device_manager_v1_destroy)
HOST_WAYLAND_DESTROYED_BY(zwp_primary_selection_device_v1, zwp_primary_selection_device_v1_destroy)
HOST_WAYLAND_DESTROYED_BY(zwp_primary_selection_source_v1, zwp_primary_selection_source_v1_destroy)
HOST_WAYLAND_DESTROYED_BY(zwp_primary_selection_offer_v1, zwp_primary_selection_offer_v1_destroy)
HOST_WAYLAND_RELEASED_SINCE(wl_seat, WL_SEAT_RELEASE_SINCE_VERSION)
HOST_WAYLAND_RELEASED_SINCE(wl_output, WL_OUTPUT_RELEASE_SINCE_VERSION)
HOST_WAYLAND_RELEASED_SINCE(wl_pointer, WL_POINTER_RELEASE_SINCE_VERSION)
HOST_WAYLAND_RELEASED_SINCE(wl_keyboard, WL_KEYBOARD_RELEASE_SINCE_VERSION)
HOST_WAYLAND_RELEASED_SINCE(wl_data_device, WL_DATA_DEVICE_RELEASE_SINCE_VERSION)

#undef HOST_WAYLAND_DESTROYED_BY
#undef HOST_WAYLAND_RELEASED_SINCE

template <typename T> class WaylandProxy
{
public:
	WaylandProxy() = default;
	// Explicit, so that a raw pointer does not change owner through a silent conversion.
	explicit WaylandProxy(T* proxy) : fProxy(proxy) {}
	~WaylandProxy() { Reset(); }
	// A copy would end the same object a second time.
	WaylandProxy(const WaylandProxy&) = delete;
	WaylandProxy& operator=(const WaylandProxy&) = delete;
	// The other holder is left null, so its destructor ends nothing.
	WaylandProxy(WaylandProxy&& other) noexcept : fProxy(other.Release()) {}
	WaylandProxy& operator=(WaylandProxy&& other) noexcept
	{
		// Release empties the other holder before Reset looks at this one. Moving a holder onto
		// itself therefore does no harm: the pointer is taken out, Reset finds null to end, and
		// the pointer is put back.
		Reset(other.Release());
		return *this;
	}

	// Implicit, so that a holder can be given to the protocol's functions and compared with a raw
	// pointer or null. The pointer is only lent; the caller must not destroy it.
	operator T*() const { return fProxy; }
	T* Get() const { return fProxy; }
	// The old object is gone before anything can reach it through this holder.
	void Reset(T* proxy = nullptr)
	{
		// The pointer given must not be the one already held, which would be destroyed and kept. A
		// null old pointer ends nothing, so Reset can be called repeatedly.
		if (T* old = std::exchange(fProxy, proxy))
			WaylandDestroy(old);
	}
	// For a request that destroys the object itself.
	T* Release() { return std::exchange(fProxy, nullptr); }

private:
	T* fProxy = nullptr;
};

} // namespace host::wayland

#endif
