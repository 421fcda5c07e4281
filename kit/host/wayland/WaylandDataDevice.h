#ifndef HOST_WAYLAND_WAYLAND_DATA_DEVICE_H
#define HOST_WAYLAND_WAYLAND_DATA_DEVICE_H

// The seat's wl_data_device, shared by the clipboard and drag and drop.
// Implements: the listeners of wl_data_device and wl_data_offer; the offers
// the compositor announces with their types (the first 64) and the action it
// chose; the selection handed to the clipboard, a drag's enter, motion,
// leave and drop handed to the drop target; the device of a seat that went
// let go with its offers, the drop and the selection ended first.
// Lacks: the primary selection.

#include "host/wayland/WaylandProxy.h"

#include <SupportDefs.h>

#include <map>
#include <set>
#include <string>

namespace host::wayland {

class WaylandClipboard;
class WaylandDrop;

class WaylandDataDevice
{
public:
	// Without a manager or a seat there is no device: Valid() is false.
	explicit WaylandDataDevice(wl_data_device_manager* manager);
	WaylandDataDevice(const WaylandDataDevice&) = delete;
	WaylandDataDevice& operator=(const WaylandDataDevice&) = delete;

	// Host thread.
	void Route(WaylandClipboard* clipboard, WaylandDrop* drop);
	// The seat's device; NULL lets it go, ending a drop in progress and the
	// selection.
	void SetSeat(wl_seat* seat);
	bool Valid() const { return fDevice != nullptr; }
	wl_data_device* Device() const { return fDevice; }
	wl_data_source* CreateSource();
	// Drag actions, set_actions and finish came with version 3.
	bool HasActions() const;
	// What an offer announced; nothing for one we do not know.
	const std::set<std::string>& TypesOf(wl_data_offer* offer) const;
	uint32 ActionOf(wl_data_offer* offer) const;
	void DestroyOffer(wl_data_offer* offer);

	// The listeners' entry points.
	void OnOffer(wl_data_offer* offer);
	void OnOfferType(wl_data_offer* offer, const char* type);
	void OnOfferAction(wl_data_offer* offer, uint32 action);
	void OnSelection(wl_data_offer* offer);
	void OnEnter(uint32 serial, wl_surface* surface, double x, double y, wl_data_offer* offer);
	void OnLeave();
	void OnMotion(double x, double y);
	void OnDrop();

private:
	struct Offer
	{
		WaylandProxy<wl_data_offer> proxy;
		std::set<std::string> types;
		uint32 action = 0;
	};

	wl_data_device_manager* fManager = nullptr;
	WaylandProxy<wl_data_device> fDevice;
	WaylandClipboard* fClipboard = nullptr;
	WaylandDrop* fDrop = nullptr;
	std::map<wl_data_offer*, Offer> fOffers;
};

} // namespace host::wayland

#endif
