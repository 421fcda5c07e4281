// The data device and its offers.

#include "host/wayland/WaylandDataDevice.h"

#include "host/wayland/WaylandClipboard.h"
#include "host/wayland/WaylandDrop.h"

namespace host::wayland {

namespace {

// Turns the C callbacks of wl_data_device and wl_data_offer into member calls, keeps the offers,
// and passes selections and drags on to the clipboard and the drop target. An offer is announced
// first and entered in a map, then its types and action are filled in, and a later selection or
// enter names it by pointer. The map owns the offers' proxies, so a pointer held elsewhere is good
// until DestroyOffer or a change of seat. Route must come before events are dispatched, since
// events without a receiver are dropped.
WaylandDataDevice* Self(void* data)
{
	return static_cast<WaylandDataDevice*>(data);
}

void OfferType(void* data, wl_data_offer* offer, const char* type)
{
	Self(data)->OnOfferType(offer, type);
}

// The action the compositor chose is what counts, so the source's own list is ignored. The slot is
// still filled, because libwayland aborts when an event meets a null listener entry.
void OfferSourceActions(void*, wl_data_offer*, uint32) {}

void OfferAction(void* data, wl_data_offer* offer, uint32 action)
{
	Self(data)->OnOfferAction(offer, action);
}

const wl_data_offer_listener kOfferListener = {OfferType, OfferSourceActions, OfferAction};

void DeviceOffer(void* data, wl_data_device*, wl_data_offer* offer)
{
	Self(data)->OnOffer(offer);
}

void DeviceEnter(void* data, wl_data_device*, uint32 serial, wl_surface* surface, wl_fixed_t x,
				 wl_fixed_t y, wl_data_offer* offer)
{
	Self(data)->OnEnter(serial, surface, wl_fixed_to_double(x), wl_fixed_to_double(y), offer);
}

void DeviceLeave(void* data, wl_data_device*)
{
	Self(data)->OnLeave();
}

void DeviceMotion(void* data, wl_data_device*, uint32, wl_fixed_t x, wl_fixed_t y)
{
	Self(data)->OnMotion(wl_fixed_to_double(x), wl_fixed_to_double(y));
}

void DeviceDrop(void* data, wl_data_device*)
{
	Self(data)->OnDrop();
}

void DeviceSelection(void* data, wl_data_device*, wl_data_offer* offer)
{
	Self(data)->OnSelection(offer);
}

const wl_data_device_listener kDeviceListener = {DeviceOffer,  DeviceEnter, DeviceLeave,
												 DeviceMotion, DeviceDrop,	DeviceSelection};

// TypesOf returns a reference, so an unknown offer needs an empty set that outlives the call.
const std::set<std::string> kNoTypes;

// Types past this many in one offer are not kept: no real peer offers as
// many, and a hostile one cannot grow the set without end.
constexpr size_t kMaxTypes = 64;

} // namespace

WaylandDataDevice::WaylandDataDevice(wl_data_device_manager* manager) : fManager(manager) {}

void WaylandDataDevice::SetSeat(wl_seat* seat)
{
	// The receivers are told while the offers still exist; after the clear below their pointers
	// would dangle.
	if (fDevice != nullptr) {
		OnLeave();
		OnSelection(nullptr);
	}
	// Offers go before the device that made them.
	fOffers.clear();
	fDevice.Reset();
	if (fManager == nullptr || seat == nullptr)
		return;
	fDevice.Reset(wl_data_device_manager_get_data_device(fManager, seat));
	wl_data_device_add_listener(fDevice, &kDeviceListener, this);
}

void WaylandDataDevice::Route(WaylandClipboard* clipboard, WaylandDrop* drop)
{
	fClipboard = clipboard;
	fDrop = drop;
}

wl_data_source* WaylandDataDevice::CreateSource()
{
	return fManager != nullptr ? wl_data_device_manager_create_data_source(fManager) : nullptr;
}

bool WaylandDataDevice::HasActions() const
{
	// The device has the version its manager was bound at: with a manager of version 2 the test
	// against 3 fails.
	return fDevice != nullptr &&
		   wl_data_device_get_version(fDevice) >= WL_DATA_OFFER_SET_ACTIONS_SINCE_VERSION;
}

const std::set<std::string>& WaylandDataDevice::TypesOf(wl_data_offer* offer) const
{
	// A lookup with find leaves the map alone; operator[] would add an empty entry for a null or
	// unknown offer.
	auto found = fOffers.find(offer);
	return found != fOffers.end() ? found->second.types : kNoTypes;
}

uint32 WaylandDataDevice::ActionOf(wl_data_offer* offer) const
{
	auto found = fOffers.find(offer);
	return found != fOffers.end() ? found->second.action : 0;
}

void WaylandDataDevice::DestroyOffer(wl_data_offer* offer)
{
	fOffers.erase(offer);
}

void WaylandDataDevice::OnOffer(wl_data_offer* offer)
{
	// The entry takes the proxy over. The listener must be on before the next event is dispatched,
	// since the offer's types follow its announcement directly.
	fOffers[offer].proxy.Reset(offer);
	wl_data_offer_add_listener(offer, &kOfferListener, this);
}

void WaylandDataDevice::OnOfferType(wl_data_offer* offer, const char* type)
{
	// The set drops repeats, so the limit counts different types: the 64th is kept, the 65th is
	// not.
	auto found = fOffers.find(offer);
	if (found != fOffers.end() && found->second.types.size() < kMaxTypes)
		found->second.types.insert(type);
}

void WaylandDataDevice::OnOfferAction(wl_data_offer* offer, uint32 action)
{
	auto found = fOffers.find(offer);
	if (found != fOffers.end())
		found->second.action = action;
}

void WaylandDataDevice::OnSelection(wl_data_offer* offer)
{
	// A null offer means that the selection is now empty, and it is passed on as such.
	if (fClipboard != nullptr)
		fClipboard->OnSelection(offer);
}

void WaylandDataDevice::OnEnter(uint32 serial, wl_surface* surface, double x, double y,
								wl_data_offer* offer)
{
	if (fDrop != nullptr)
		fDrop->OnEnter(serial, surface, x, y, offer);
}

void WaylandDataDevice::OnLeave()
{
	if (fDrop != nullptr)
		fDrop->OnLeave();
}

void WaylandDataDevice::OnMotion(double x, double y)
{
	if (fDrop != nullptr)
		fDrop->OnMotion(x, y);
}

void WaylandDataDevice::OnDrop()
{
	if (fDrop != nullptr)
		fDrop->OnDrop();
}

} // namespace host::wayland
