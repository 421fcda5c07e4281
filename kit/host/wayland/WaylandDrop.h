#ifndef HOST_WAYLAND_WAYLAND_DROP_H
#define HOST_WAYLAND_WAYLAND_DROP_H

// Drags that the compositor brings over our windows: other programs' and our
// own, one at a time.
// Implements: the choice of a type when a drag enters (our own drag's offer,
// else a color, else files as a text/uri-list, else text, on normal windows only; menus and alerts
// take nothing from other programs), accept and the copy action on enter, the drop point as the
// pointer code counts it, our own drag's offer handed back without a pipe, another program's data
// received into a pipe on the poll loop until it ends, fails, outgrows the size limit or runs out
// of time, then delivered as a Drop event and finished. Lacks: actions other than copy, more than
// one drop being read at a time.

#include "host/Host.h"

#include <chrono>
#include <string>
#include <vector>

struct pollfd;
struct wl_data_offer;
struct wl_surface;

namespace host::wayland {

class WaylandDataDevice;
class WaylandDisplay;
class WaylandDrag;
class WaylandWindow;

class WaylandDrop
{
public:
	WaylandDrop(WaylandDisplay& display, WaylandDataDevice& device, WaylandDrag& drag);
	~WaylandDrop();
	WaylandDrop(const WaylandDrop&) = delete;
	WaylandDrop& operator=(const WaylandDrop&) = delete;

	// Host thread.
	void ForgetWindow(WaylandWindow* window);
	// The pipe being read, for the poll loop.
	void AddPollFds(std::vector<pollfd>* fds) const;
	void OnPoll(const std::vector<pollfd>& fds);
	int TimeoutMs() const;

	// The data device's drag events.
	void OnEnter(uint32 serial, wl_surface* surface, double x, double y, wl_data_offer* offer);
	void OnMotion(double x, double y);
	void OnLeave();
	void OnDrop();

private:
	struct Read
	{
		int fd = -1;
		wl_data_offer* offer = nullptr;
		WaylandWindow* window = nullptr;
		BPoint where;
		std::string type; // what we asked for
		std::string data;
		std::chrono::steady_clock::time_point deadline;
	};

	std::string Choose() const;
	void Receive(BPoint where);
	void Finish(bool usable);
	void EndOffer(wl_data_offer* offer, bool done);
	void Deliver(WaylandWindow* window, BPoint where, SharedOffer offer, BPoint offset);

	WaylandDisplay& fDisplay;
	WaylandDataDevice& fDevice;
	WaylandDrag& fDrag;
	// The drag over one of our windows now. The offers are the device's.
	wl_data_offer* fOffer = nullptr;
	WaylandWindow* fWindow = nullptr;
	BPoint fLocal;					// units in the window's surface
	std::string fType;				// empty: refused
	wl_data_offer* fLeft = nullptr; // the offer of a drag that went elsewhere
	Read fRead;
};

} // namespace host::wayland

#endif
