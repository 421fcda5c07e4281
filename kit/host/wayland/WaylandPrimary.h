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
// newest answered.
// Lacks: types other than text.

#include "host/Offer.h"
#include "host/wayland/WaylandTextTransfer.h"

#include <SupportDefs.h>

#include <chrono>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

struct pollfd;
struct wl_seat;
struct zwp_primary_selection_device_manager_v1;
struct zwp_primary_selection_device_v1;
struct zwp_primary_selection_offer_v1;
struct zwp_primary_selection_source_v1;

namespace host::wayland {

class WaylandWindow;

class WaylandPrimary
{
public:
	// Without a manager or a seat nothing is set and every request is answered empty.
	WaylandPrimary(zwp_primary_selection_device_manager_v1* manager, wl_seat* seat,
				   std::function<void(WaylandWindow*, SharedOffer)> answer);
	~WaylandPrimary();
	WaylandPrimary(const WaylandPrimary&) = delete;
	WaylandPrimary& operator=(const WaylandPrimary&) = delete;

	// Host thread.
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
	zwp_primary_selection_device_v1* fDevice = nullptr;
	std::function<void(WaylandWindow*, SharedOffer)> fAnswer;
	std::map<zwp_primary_selection_offer_v1*, std::set<std::string>> fOffers;
	zwp_primary_selection_offer_v1* fSelection = nullptr;
	zwp_primary_selection_source_v1* fSource = nullptr;
	std::string fText; // what our source serves
	TextReads fReads;
};

} // namespace host::wayland

#endif
