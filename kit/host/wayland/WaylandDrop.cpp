// Drops on our windows.

#include "host/wayland/WaylandDrop.h"

#include "host/wayland/WaylandDataDevice.h"
#include "host/wayland/WaylandDisplay.h"
#include "host/wayland/WaylandDrag.h"
#include "host/wayland/WaylandPipe.h"
#include "host/wayland/WaylandWindow.h"
#include "support/KitAssert.h"
#include "support/TextEncoding.h"

#include <OS.h>

#include <wayland-client.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

namespace host::wayland {

namespace {

// A peer that has not handed its data over by then has dropped nothing.
constexpr std::chrono::milliseconds kReadTime{1000};
// Far above a color or any text a drop is used for.
constexpr size_t kDropLimit = size_t(kClipboardTextLimit);

// A list of files may be longer; it holds one path a line.
constexpr size_t kUriListLimit = size_t(1) << 20;

constexpr char kColorType[] = "application/x-color";
// Best first.
const char* const kWantedTypes[] = {kColorType,	   kUriListMimeType, "text/plain;charset=utf-8",
									"UTF8_STRING", "text/plain",	 "STRING",
									"TEXT"};

// The offer the kit reads, from the bytes of the type we asked for.
SharedOffer OfferFrom(const std::string& type, std::string data)
{
	auto offer = std::make_shared<host::Offer>();
	if (type == kColorType) {
		if (data.size() != 8)
			return nullptr;
		offer->Add(kColorMimeType, std::move(data));
		return offer;
	}
	if (type == kUriListMimeType) {
		offer->Add(kUriListMimeType, std::move(data));
		return offer;
	}
	while (!data.empty() && data.back() == '\0')
		data.pop_back();
	offer->Add(kTextMimeType, kit::text::FromType(type, data));
	return offer;
}

} // namespace

WaylandDrop::WaylandDrop(WaylandDisplay& display, WaylandDataDevice& device, WaylandDrag& drag)
	: fDisplay(display), fDevice(device), fDrag(drag)
{
}

WaylandDrop::~WaylandDrop()
{
	if (fRead.fd >= 0)
		close(fRead.fd);
}

void WaylandDrop::ForgetWindow(WaylandWindow* window)
{
	KIT_ASSERT(fDisplay.OnHostThread() && "host thread only");
	if (fWindow == window)
		fWindow = nullptr;
	if (fRead.window == window)
		fRead.window = nullptr;
}

// The drag over us.

void WaylandDrop::OnEnter(uint32 serial, wl_surface* surface, double x, double y,
						  wl_data_offer* offer)
{
	OnLeave();
	if (fLeft != nullptr)
		fDevice.DestroyOffer(fLeft);
	fLeft = nullptr;
	fOffer = offer;
	fWindow = fDisplay.WindowOf(surface);
	fLocal = BPoint(float(floor(x)), float(floor(y)));
	if (offer == nullptr)
		return;
	fType = Choose();
	const char* type = fType.empty() ? nullptr : fType.c_str();
	wl_data_offer_accept(offer, serial, type);
	if (fDevice.HasActions()) {
		const uint32 copy = type != nullptr ? WL_DATA_DEVICE_MANAGER_DND_ACTION_COPY : 0;
		wl_data_offer_set_actions(offer, copy, copy);
	}
}

// Our own drag goes to any window but a menu; another program's to normal
// windows only.
std::string WaylandDrop::Choose() const
{
	if (fWindow == nullptr || fWindow->Kind() == WindowKind::PopUp)
		return std::string();
	const std::set<std::string>& types = fDevice.TypesOf(fOffer);
	if (types.count(WaylandDrag::OwnType()) > 0 && fDrag.Offer() != nullptr)
		return WaylandDrag::OwnType();
	if (fWindow->Kind() != WindowKind::Normal)
		return std::string();
	for (const char* type : kWantedTypes) {
		if (types.count(type) > 0)
			return type;
	}
	return std::string();
}

void WaylandDrop::OnMotion(double x, double y)
{
	fLocal = BPoint(float(floor(x)), float(floor(y)));
}

// An offer destroyed while its drag goes on tells the source that the drag
// failed (weston cancels it), so the one left stays until the next comes.
void WaylandDrop::OnLeave()
{
	if (fOffer != nullptr) {
		if (fLeft != nullptr)
			fDevice.DestroyOffer(fLeft);
		fLeft = fOffer;
	}
	fOffer = nullptr;
	fWindow = nullptr;
	fType.clear();
}

void WaylandDrop::OnDrop()
{
	wl_data_offer* offer = fOffer;
	WaylandWindow* window = fWindow;
	// The leave that follows a drop leaves the offer to us.
	fOffer = nullptr;
	if (offer == nullptr)
		return;
	if (fType.empty() || window == nullptr) {
		EndOffer(offer, false);
		return;
	}
	const BPoint where = window->Origin() + fLocal;
	if (fType == WaylandDrag::OwnType()) {
		Deliver(window, where, fDrag.Offer(), fDrag.Offset());
		EndOffer(offer, true);
		return;
	}
	// A drop still being read gives way to the one the user makes now.
	if (fRead.fd >= 0)
		Finish(false);
	int ends[2];
	if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
		EndOffer(offer, false);
		return;
	}
	wl_data_offer_receive(offer, fType.c_str(), ends[1]);
	close(ends[1]);
	fRead.fd = ends[0];
	fRead.offer = offer;
	fRead.window = window;
	fRead.where = where;
	fRead.type = fType;
	fRead.data.clear();
	fRead.deadline = std::chrono::steady_clock::now() + kReadTime;
}

// A finish tells the source its data arrived; an offer destroyed without one
// tells it the drop failed. Finishing an offer whose action is not copy is
// a protocol error.
void WaylandDrop::EndOffer(wl_data_offer* offer, bool done)
{
	if (done && fDevice.HasActions() &&
		fDevice.ActionOf(offer) == WL_DATA_DEVICE_MANAGER_DND_ACTION_COPY)
		wl_data_offer_finish(offer);
	fDevice.DestroyOffer(offer);
}

void WaylandDrop::Deliver(WaylandWindow* window, BPoint where, SharedOffer offer, BPoint offset)
{
	Event event;
	event.type = EventType::Drop;
	event.when = system_time();
	event.where = where;
	event.offer = std::move(offer);
	event.offset = offset;
	window->Deliver(event);
}

// The pipe.

void WaylandDrop::AddPollFds(std::vector<pollfd>* fds) const
{
	if (fRead.fd >= 0)
		fds->push_back({fRead.fd, POLLIN, 0});
}

void WaylandDrop::OnPoll(const std::vector<pollfd>& fds)
{
	if (fRead.fd < 0)
		return;
	const int fd = fRead.fd;
	auto polled =
		std::find_if(fds.begin(), fds.end(), [fd](const pollfd& p) { return p.fd == fd; });
	if (polled != fds.end() && polled->revents != 0) {
		PipeRead state =
			ReadPipe(fd, &fRead.data, fRead.type == kUriListMimeType ? kUriListLimit : kDropLimit);
		if (state != PipeRead::More) {
			Finish(state == PipeRead::Ended);
			return;
		}
	}
	if (std::chrono::steady_clock::now() >= fRead.deadline)
		Finish(false);
}

void WaylandDrop::Finish(bool usable)
{
	Read read = std::move(fRead);
	fRead = Read{};
	close(read.fd);
	SharedOffer offer =
		usable && read.window != nullptr ? OfferFrom(read.type, std::move(read.data)) : nullptr;
	if (offer != nullptr)
		Deliver(read.window, read.where, offer, BPoint(0, 0));
	EndOffer(read.offer, offer != nullptr);
}

int WaylandDrop::TimeoutMs() const
{
	if (fRead.fd < 0)
		return -1;
	auto left = fRead.deadline - std::chrono::steady_clock::now();
	if (left <= left.zero())
		return 0;
	return int(std::chrono::ceil<std::chrono::milliseconds>(left).count());
}

} // namespace host::wayland
