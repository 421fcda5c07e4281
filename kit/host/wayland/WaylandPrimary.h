#ifndef HOST_WAYLAND_WAYLAND_PRIMARY_H
#define HOST_WAYLAND_WAYLAND_PRIMARY_H

// The primary selection, where the compositor offers
// zwp_primary_selection_device_manager_v1: the text selected last, pasted
// with the middle button.
// Implements: the seat's device and its offers with their text types (the
// first 64), the offer that is the selection; setting it (a source offering
// the text types, written to each reader's pipe without blocking); reading
// it (the best text type received into a pipe that the host thread reads
// with a deadline and the kit's size limit), one request per window, the
// newest answered; the device of a seat that went let go with its offers
// and our source.
// Lacks: types other than text.

#include "host/Offer.h"
#include "host/wayland/WaylandProxy.h"
#include "host/wayland/WaylandTextTransfer.h"

#include <SupportDefs.h>

#include <chrono>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

struct pollfd;

namespace host::wayland {

class WaylandWindow;

class WaylandPrimary
{
public:
	// Without a manager or a seat nothing is set and every request is answered empty.
	WaylandPrimary(zwp_primary_selection_device_manager_v1* manager,
				   std::function<void(WaylandWindow*, SharedOffer)> answer);
	WaylandPrimary(const WaylandPrimary&) = delete;
	WaylandPrimary& operator=(const WaylandPrimary&) = delete;

	// Host thread.
	// The seat's device; NULL lets it go, with the selection and our text.
	void SetSeat(wl_seat* seat);
	bool Valid() const { return fDevice != nullptr; }
	void Set(const std::string& text, uint32 serial);
	void Request(WaylandWindow* window);
	void ForgetWindow(WaylandWindow* window);
	void AddPollFds(std::vector<pollfd>* fds) const;
	void OnPoll(const std::vector<pollfd>& fds);
	int TimeoutMs() const; // to the nearest read's deadline, -1 for none

	// The listeners' entry points.
	void OnOffer(zwp_primary_selection_offer_v1* offer);
	void OnOfferType(zwp_primary_selection_offer_v1* offer, const char* type);
	void OnSelection(zwp_primary_selection_offer_v1* offer);
	void OnSend(zwp_primary_selection_source_v1* source, const char* type, int fd);
	void OnCancelled(zwp_primary_selection_source_v1* source);

private:
	void DestroyOffer(zwp_primary_selection_offer_v1* offer);

	zwp_primary_selection_device_manager_v1* fManager;
	WaylandProxy<zwp_primary_selection_device_v1> fDevice;
	std::function<void(WaylandWindow*, SharedOffer)> fAnswer;
	struct HeldOffer
	{
		WaylandProxy<zwp_primary_selection_offer_v1> proxy;
		std::set<std::string> types;
	};
	std::map<zwp_primary_selection_offer_v1*, HeldOffer> fOffers;
	zwp_primary_selection_offer_v1* fSelection = nullptr; // one of fOffers
	WaylandProxy<zwp_primary_selection_source_v1> fSource;
	std::string fText; // what our source serves
	TextReads fReads;
};

} // namespace host::wayland

#endif
