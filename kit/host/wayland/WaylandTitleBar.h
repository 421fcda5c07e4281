#ifndef HOST_WAYLAND_WAYLAND_TITLE_BAR_H
#define HOST_WAYLAND_WAYLAND_TITLE_BAR_H

// The kit's own title bar, for compositors that leave decoration to clients
// (weston, GNOME): a subsurface above the content.
// Implements: the bar at the window's top, drawn once at the window's scale
// (a panel-gray bar, a darker edge, a close box with a cross), a press on
// the bar starting the compositor's interactive move, a click on the close
// box asking the window to close.
// Lacks: the title's text (the compositor's task list shows it), a look for
// the inactive window, minimizing.

#include "host/wayland/WaylandBuffer.h"

#include <SupportDefs.h>

#include <memory>

struct wl_subsurface;
struct wl_surface;

namespace host::wayland {

class WaylandDisplay;
class WaylandWindow;

class WaylandTitleBar
{
public:
	// Units tall, above the content's top edge.
	static constexpr int32 kHeight = 22;

	WaylandTitleBar(WaylandDisplay& display, WaylandWindow& window, wl_surface* parent, int32 width,
					int32 scale);
	~WaylandTitleBar();
	WaylandTitleBar(const WaylandTitleBar&) = delete;
	WaylandTitleBar& operator=(const WaylandTitleBar&) = delete;

	wl_surface* Surface() const { return fSurface; }
	WaylandWindow& Window() const { return fWindow; }
	// A press of the primary button at x (units from the bar's left).
	void OnPress(double x, uint32 serial);
	// Draws the bar anew at another scale.
	void SetScale(int32 scale);

private:
	void Draw();
	bool InCloseBox(double x) const;

	WaylandDisplay& fDisplay;
	WaylandWindow& fWindow;
	int32 fWidth;
	int32 fScale;
	wl_surface* fSurface = nullptr;
	wl_subsurface* fSubsurface = nullptr;
	std::unique_ptr<WaylandBuffer> fBuffer;
};

} // namespace host::wayland

#endif
