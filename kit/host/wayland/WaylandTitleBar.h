#ifndef HOST_WAYLAND_WAYLAND_TITLE_BAR_H
#define HOST_WAYLAND_WAYLAND_TITLE_BAR_H

// The kit's own title bar, for compositors that leave decoration to clients
// (weston, GNOME): a subsurface above the content.
// Implements: the bar at the window's top, drawn at the window's scale (a
// panel-gray bar, a darker edge, the window's title centred in the program's
// face, a close box with a cross), a press on the bar starting the
// compositor's interactive move, a click on the close box asking the window
// to close, a secondary click asking the compositor for its window menu.
// Lacks: a look for the inactive window, buttons to minimize or maximize
// (the window menu has them where the compositor offers them).

#include "host/wayland/WaylandBuffer.h"
#include "host/wayland/WaylandProxy.h"

#include <String.h>
#include <SupportDefs.h>

#include <memory>

namespace host::wayland {

class WaylandDisplay;
class WaylandWindow;

class WaylandTitleBar
{
public:
	// Units tall, above the content's top edge.
	static constexpr int32 kHeight = 22;

	WaylandTitleBar(WaylandDisplay& display, WaylandWindow& window, wl_surface* parent, int32 width,
					int32 scale, const BString& title);
	~WaylandTitleBar();
	WaylandTitleBar(const WaylandTitleBar&) = delete;
	WaylandTitleBar& operator=(const WaylandTitleBar&) = delete;

	wl_surface* Surface() const { return fSurface; }
	WaylandWindow& Window() const { return fWindow; }
	// A press of the primary button at x (units from the bar's left).
	void OnPress(double x, uint32 serial);
	// A press of the secondary button at (x, y), units from the bar's left-top.
	void OnSecondaryPress(double x, double y, uint32 serial);
	// Draw the bar anew at another scale, or with another title.
	void SetScale(int32 scale);
	void SetTitle(const BString& title);

private:
	void Draw();
	void DrawTitle(int32 width, int32 height);
	bool InCloseBox(double x) const;

	WaylandDisplay& fDisplay;
	WaylandWindow& fWindow;
	int32 fWidth;
	int32 fScale;
	BString fTitle;
	// Made in this order, so that they go in reverse.
	WaylandProxy<wl_surface> fSurface;
	WaylandProxy<wl_subsurface> fSubsurface;
	std::unique_ptr<WaylandBuffer> fBuffer;
};

} // namespace host::wayland

#endif
