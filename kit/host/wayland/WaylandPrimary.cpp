// The Wayland primary selection.

#include "host/wayland/WaylandPrimary.h"

#include "host/wayland/WaylandTextTransfer.h"
#include <primary-selection-unstable-v1.h>

#include <wayland-client.h>

#include <fcntl.h>
#include <unistd.h>

namespace host::wayland {

namespace {

// As long as a paste from the clipboard may wait.
constexpr std::chrono::milliseconds kReadTime{1000};
// Types of an offer beyond these are not kept.
constexpr size_t kMaxTypes = 64;

WaylandPrimary* Self(void* data)
{
	return static_cast<WaylandPrimary*>(data);
}

void OfferType(void* data, zwp_primary_selection_offer_v1* offer, const char* type)
{
	Self(data)->OnOfferType(offer, type);
}

const zwp_primary_selection_offer_v1_listener kOfferListener = {OfferType};

void DeviceOffer(void* data, zwp_primary_selection_device_v1*,
				 zwp_primary_selection_offer_v1* offer)
{
	Self(data)->OnOffer(offer);
}

void DeviceSelection(void* data, zwp_primary_selection_device_v1*,
					 zwp_primary_selection_offer_v1* offer)
{
	Self(data)->OnSelection(offer);
}

const zwp_primary_selection_device_v1_listener kDeviceListener = {DeviceOffer, DeviceSelection};

void SourceSend(void* data, zwp_primary_selection_source_v1* source, const char* type, int32 fd)
{
	Self(data)->OnSend(source, type, fd);
}

void SourceCancelled(void* data, zwp_primary_selection_source_v1* source)
{
	Self(data)->OnCancelled(source);
}

const zwp_primary_selection_source_v1_listener kSourceListener = {SourceSend, SourceCancelled};

} // namespace

// The callback is copied into fAnswer before it is moved into fReads; that holds because fAnswer
// is declared ahead of fReads. Request answers through the first, finished reads through the
// second.
WaylandPrimary::WaylandPrimary(zwp_primary_selection_device_manager_v1* manager,
							   std::function<void(WaylandWindow*, SharedOffer)> answer)
	: fManager(manager), fAnswer(answer), fReads(std::move(answer), kReadTime)
{
}

void WaylandPrimary::SetSeat(wl_seat* seat)
{
	// A bare pointer into fOffers, so it is cleared together with them. Everything made for the
	// old seat goes before a device for the new one is made.
	fSelection = nullptr;
	fOffers.clear();
	fSource.Reset();
	fDevice.Reset();
	if (fManager == nullptr || seat == nullptr)
		return;
	fDevice.Reset(zwp_primary_selection_device_manager_v1_get_device(fManager, seat));
	zwp_primary_selection_device_v1_add_listener(fDevice, &kDeviceListener, this);
}

// Setting it.

void WaylandPrimary::Set(const std::string& text, uint32 serial)
{
	if (fDevice == nullptr)
		return;
	fText = text;
	// The argument is evaluated first, so the new source exists before Reset destroys the old one.
	fSource.Reset(zwp_primary_selection_device_manager_v1_create_source(fManager));
	zwp_primary_selection_source_v1_add_listener(fSource, &kSourceListener, this);
	// The types are offered before set_selection, so that the compositor knows them when it
	// announces the selection.
	for (const char* type : kServedTextTypes)
		zwp_primary_selection_source_v1_offer(fSource, type);
	zwp_primary_selection_device_v1_set_selection(fDevice, fSource, serial);
}

void WaylandPrimary::OnSend(zwp_primary_selection_source_v1* source, const char* type, int fd)
{
	// fText belongs to the latest source only. The descriptor is ours in either case, and left
	// open it would keep the reader waiting for an end of file.
	if (source != fSource) {
		close(fd);
		return;
	}
	SendText(fd, type, fText);
}

void WaylandPrimary::OnCancelled(zwp_primary_selection_source_v1* source)
{
	// Only our latest source is alive to hear it.
	if (source == fSource)
		fSource.Reset();
}

// The offers, and the one that is the selection.

void WaylandPrimary::OnOffer(zwp_primary_selection_offer_v1* offer)
{
	// The new proxy is owned from here on; its types follow, and OnSelection tells whether it is
	// the selection.
	fOffers[offer].proxy.Reset(offer);
	zwp_primary_selection_offer_v1_add_listener(offer, &kOfferListener, this);
}

void WaylandPrimary::OnOfferType(zwp_primary_selection_offer_v1* offer, const char* type)
{
	auto found = fOffers.find(offer);
	if (found != fOffers.end() && found->second.types.size() < kMaxTypes)
		found->second.types.insert(type);
}

void WaylandPrimary::OnSelection(zwp_primary_selection_offer_v1* offer)
{
	// A null offer means there is no selection now. The same offer announced again must be kept,
	// hence the second test.
	if (fSelection != nullptr && fSelection != offer)
		DestroyOffer(fSelection);
	fSelection = offer;
}

void WaylandPrimary::DestroyOffer(zwp_primary_selection_offer_v1* offer)
{
	fOffers.erase(offer);
}

// Reading it.

void WaylandPrimary::Request(WaylandWindow* window)
{
	// Dropped first, so that no older answer can follow this request's, even one answered empty at
	// once.
	fReads.Forget(window);
	auto found = fSelection != nullptr ? fOffers.find(fSelection) : fOffers.end();
	const char* chosen = found != fOffers.end() ? ChooseTextType(found->second.types) : nullptr;
	int ends[2];
	// Without a usable type no pipe is made, so there is nothing to close on this path.
	if (chosen == nullptr || pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
		return fAnswer(window, std::make_shared<Offer>());
	zwp_primary_selection_offer_v1_receive(fSelection, chosen, ends[1]);
	// libwayland duplicated the descriptor when it queued the request. Our copy of the write end
	// must go, or the read would not see the end of file.
	close(ends[1]);
	fReads.Start(window, ends[0], chosen);
}

void WaylandPrimary::ForgetWindow(WaylandWindow* window)
{
	fReads.Forget(window);
}

void WaylandPrimary::AddPollFds(std::vector<pollfd>* fds) const
{
	fReads.AddPollFds(fds);
}

void WaylandPrimary::OnPoll(const std::vector<pollfd>& fds)
{
	fReads.OnPoll(fds);
}

int WaylandPrimary::TimeoutMs() const
{
	return fReads.TimeoutMs();
}

} // namespace host::wayland
