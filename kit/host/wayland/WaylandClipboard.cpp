// The Wayland clipboard.

#include "host/wayland/WaylandClipboard.h"

#include "host/Host.h"
#include "host/wayland/WaylandDataDevice.h"
#include "host/wayland/WaylandTextTransfer.h"

#include <wayland-client.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace host::wayland {

namespace {

// A reader that has not finished by then gets no text.
constexpr std::chrono::milliseconds kReadTime{2000};

WaylandClipboard* Self(void* data)
{
	return static_cast<WaylandClipboard*>(data);
}

void SourceTarget(void*, wl_data_source*, const char*) {}

void SourceSend(void* data, wl_data_source* source, const char* type, int32 fd)
{
	Self(data)->OnSend(source, type, fd);
}

void SourceCancelled(void* data, wl_data_source* source)
{
	Self(data)->OnCancelled(source);
}

void SourceDropPerformed(void*, wl_data_source*) {}
void SourceFinished(void*, wl_data_source*) {}
void SourceAction(void*, wl_data_source*, uint32) {}

const wl_data_source_listener kSourceListener = {
	SourceTarget, SourceSend, SourceCancelled, SourceDropPerformed, SourceFinished, SourceAction};

} // namespace

// The answer is copied into fAnswer for requests that end without a read, then moved into fReads.
// Members are initialized in declaration order, so fAnswer must be declared before fReads or it
// would copy an emptied function.
WaylandClipboard::WaylandClipboard(WaylandDataDevice& device,
								   std::function<void(WaylandWindow*, SharedOffer)> answer)
	: fDevice(device), fAnswer(answer), fReads(std::move(answer), kReadTime)
{
}

WaylandClipboard::~WaylandClipboard() = default;

// Copying.

void WaylandClipboard::Set(const std::string& text, uint32 serial)
{
	if (!fDevice.Valid())
		return;
	fText = text;
	// The text is kept here because a paste asks for it later, through OnSend. The new source
	// takes the place of the old one, whose events then no longer match fSource.
	fSource.Reset(fDevice.CreateSource());
	wl_data_source_add_listener(fSource, &kSourceListener, this);
	// Types have to be offered before the source becomes the selection; the serial ties that to an
	// input event.
	for (const char* type : kServedTextTypes)
		wl_data_source_offer(fSource, type);
	wl_data_device_set_selection(fDevice.Device(), fSource, serial);
}

void WaylandClipboard::OnSend(wl_data_source* source, const char* type, int fd)
{
	// The descriptor is ours even when the request is for another source, so it is closed; the
	// reader then sees an empty transfer.
	if (source != fSource) {
		close(fd);
		return;
	}
	SendText(fd, type, fText);
}

void WaylandClipboard::OnCancelled(wl_data_source* source)
{
	// Only our latest source is alive to hear it.
	if (source == fSource)
		fSource.Reset();
}

// The selection.

void WaylandClipboard::OnSelection(wl_data_offer* offer)
{
	// A null offer means the selection is now empty. The comparison keeps an offer announced twice
	// from being destroyed while still in use.
	if (fSelection != nullptr && fSelection != offer)
		fDevice.DestroyOffer(fSelection);
	fSelection = offer;
}

// Pasting.

void WaylandClipboard::Request(WaylandWindow* window)
{
	// Drops this window's earlier read, so a repeated paste is not answered twice.
	fReads.Forget(window);
	const char* chosen =
		fSelection != nullptr ? ChooseTextType(fDevice.TypesOf(fSelection)) : nullptr;
	int ends[2];
	// With no usable type no pipe is made, and the window gets an empty offer at once instead of
	// waiting.
	if (chosen == nullptr || pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
		return fAnswer(window, std::make_shared<Offer>());
	wl_data_offer_receive(fSelection, chosen, ends[1]);
	// Our copy of the write end must go, or the read end would never report the end of the text.
	close(ends[1]);
	fReads.Start(window, ends[0], chosen);
}

void WaylandClipboard::ForgetWindow(WaylandWindow* window)
{
	fReads.Forget(window);
}

void WaylandClipboard::AddPollFds(std::vector<pollfd>* fds) const
{
	fReads.AddPollFds(fds);
}

void WaylandClipboard::OnPoll(const std::vector<pollfd>& fds)
{
	fReads.OnPoll(fds);
}

int WaylandClipboard::TimeoutMs() const
{
	return fReads.TimeoutMs();
}

} // namespace host::wayland
