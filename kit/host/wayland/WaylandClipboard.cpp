// The Wayland clipboard.

#include "host/wayland/WaylandClipboard.h"

#include "host/Host.h"
#include "host/wayland/WaylandDataDevice.h"
#include "host/wayland/WaylandPipe.h"
#include "support/TextEncoding.h"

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

// Best first; the ones that may be Latin-1 last.
const char* const kTextTypes[] = {"text/plain;charset=utf-8", "UTF8_STRING", "text/plain", "STRING",
								  "TEXT"};
// What our copies offer, each in its type's encoding, under the names peers look for.
const char* const kServedTypes[] = {"text/plain;charset=utf-8", "UTF8_STRING", "text/plain"};

// Serves copied text to other programs and fetches theirs through pipes, all on one thread that
// must not block. Set publishes a data source, and OnSend later writes the kept text into the
// descriptor a reader passes. Request opens a pipe for the current selection and files the reading
// end under its window; AddPollFds, OnPoll and TimeoutMs let the poll loop drive it, and Finish
// hands over the result. Pasting our own copy takes the same road, with OnSend and OnPoll taking
// turns on the thread.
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

WaylandClipboard::WaylandClipboard(WaylandDataDevice& device,
								   std::function<void(WaylandWindow*, SharedOffer)> answer)
	: fDevice(device), fAnswer(std::move(answer))
{
}

WaylandClipboard::~WaylandClipboard()
{
	for (auto& [window, read] : fReads)
		close(read.fd);
}

// Copying.

void WaylandClipboard::Set(const std::string& text, uint32 serial)
{
	if (!fDevice.Valid())
		return;
	// A source we destroy ourselves gets no cancelled event, so the old one has to go here.
	if (fSource != nullptr)
		wl_data_source_destroy(fSource);
	fText = text;
	fSource = fDevice.CreateSource();
	wl_data_source_add_listener(fSource, &kSourceListener, this);
	for (const char* type : kServedTypes)
		wl_data_source_offer(fSource, type);
	wl_data_device_set_selection(fDevice.Device(), fSource, serial);
}

// The text fits a pipe's buffer, so one write without blocking hands it all
// over; a reader that does not read loses the rest, never the window.
void WaylandClipboard::OnSend(wl_data_source* source, const char* type, int fd)
{
	if (source == fSource) {
		SetNonBlocking(fd);
		const std::string text = kit::text::ToType(type, fText);
		size_t done = 0;
		while (done < text.size()) {
			ssize_t n = WritePipe(fd, text.data() + done, text.size() - done);
			if (n <= 0)
				break;
			done += size_t(n);
		}
	}
	// Closed for a source that is no longer current too, so its reader sees the end and gets an
	// empty text.
	close(fd);
}

void WaylandClipboard::OnCancelled(wl_data_source* source)
{
	wl_data_source_destroy(source);
	if (source == fSource)
		fSource = nullptr;
}

// The selection.

void WaylandClipboard::OnSelection(wl_data_offer* offer)
{
	// Offers are ours to destroy once announced, so the replaced one goes here; a null offer means
	// the clipboard is empty.
	if (fSelection != nullptr && fSelection != offer)
		fDevice.DestroyOffer(fSelection);
	fSelection = offer;
}

// Pasting.

void WaylandClipboard::Request(WaylandWindow* window)
{
	ForgetWindow(window);
	const char* chosen = nullptr;
	if (fSelection != nullptr) {
		const std::set<std::string>& types = fDevice.TypesOf(fSelection);
		// The order of kTextTypes decides, not the peer's: an offer of STRING and UTF8_STRING is
		// read as UTF8_STRING.
		for (const char* type : kTextTypes) {
			if (types.count(type) > 0) {
				chosen = type;
				break;
			}
		}
	}
	int ends[2];
	if (chosen == nullptr || pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
		return fAnswer(window, std::make_shared<Offer>());
	wl_data_offer_receive(fSelection, chosen, ends[1]);
	// libwayland sends a duplicate, and the pipe reports its end only when each writing end is
	// closed, ours included.
	close(ends[1]);
	Read& read = fReads[window];
	read.fd = ends[0];
	read.type = chosen;
	read.deadline = std::chrono::steady_clock::now() + kReadTime;
}

// An earlier request of the window goes unanswered.
void WaylandClipboard::ForgetWindow(WaylandWindow* window)
{
	auto found = fReads.find(window);
	if (found == fReads.end())
		return;
	close(found->second.fd);
	fReads.erase(found);
}

void WaylandClipboard::AddPollFds(std::vector<pollfd>* fds) const
{
	for (const auto& [window, read] : fReads)
		fds->push_back({read.fd, POLLIN, 0});
}

void WaylandClipboard::OnPoll(const std::vector<pollfd>& fds)
{
	// Finish erases from fReads and runs the callback, so finished windows are collected first and
	// the loop's iterators stay valid.
	std::vector<std::pair<WaylandWindow*, bool>> done;
	auto now = std::chrono::steady_clock::now();
	for (auto& [window, read] : fReads) {
		const int fd = read.fd;
		auto polled =
			std::find_if(fds.begin(), fds.end(), [fd](const pollfd& p) { return p.fd == fd; });
		if (polled != fds.end() && (polled->revents & (POLLIN | POLLHUP | POLLERR))) {
			PipeRead state = ReadPipe(read.fd, &read.data, size_t(kClipboardTextLimit));
			if (state != PipeRead::More) {
				done.emplace_back(window, state == PipeRead::Ended);
				continue;
			}
		}
		// Reached also by a pipe that just gave data, or one opened after the poll list was built,
		// so a slow writer cannot stretch the time.
		if (now >= read.deadline)
			done.emplace_back(window, false);
	}
	for (auto& [window, usable] : done)
		Finish(window, usable);
}

void WaylandClipboard::Finish(WaylandWindow* window, bool usable)
{
	Read read = fReads[window];
	// The entry is gone before the answer runs, so the callback may file a new request for this
	// window.
	fReads.erase(window);
	close(read.fd);
	std::string text = kit::text::FromType(read.type, read.data);
	auto answer = std::make_shared<Offer>();
	if (usable)
		answer->Add(kTextMimeType, std::move(text));
	fAnswer(window, std::move(answer));
}

int WaylandClipboard::TimeoutMs() const
{
	if (fReads.empty())
		return -1;
	auto nearest = std::chrono::steady_clock::time_point::max();
	for (const auto& [window, read] : fReads)
		nearest = std::min(nearest, read.deadline);
	auto left = nearest - std::chrono::steady_clock::now();
	if (left <= left.zero())
		return 0;
	// Rounded up: 0.3 ms left gives 1, where 0 would make the poll loop spin until the deadline.
	return int(std::chrono::ceil<std::chrono::milliseconds>(left).count());
}

} // namespace host::wayland
