// Text through pipes, both ways.

#include "host/wayland/WaylandTextTransfer.h"

#include "host/Host.h"
#include "host/wayland/WaylandPipe.h"
#include "support/TextEncoding.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>

namespace host::wayland {

namespace {

// Best first; the ones that may be Latin-1 last.
const char* const kReadTextTypes[] = {"text/plain;charset=utf-8", "UTF8_STRING", "text/plain",
									  "STRING", "TEXT"};

} // namespace

const char* const kServedTextTypes[3] = {"text/plain;charset=utf-8", "UTF8_STRING", "text/plain"};

const char* ChooseTextType(const std::set<std::string>& types)
{
	// The list's order decides, not the set's: an offer of STRING and UTF8_STRING gives
	// UTF8_STRING. The result is a literal, so it outlives the offer.
	for (const char* type : kReadTextTypes) {
		if (types.count(type) > 0)
			return type;
	}
	return nullptr;
}

// The text fits a pipe's buffer, so one write without blocking hands it all
// over; a reader that does not read loses the rest, never the window.
void SendText(int fd, const char* type, const std::string& text)
{
	// The descriptor comes from outside and may block, so it is changed before the first write. It
	// is closed here on every path.
	SetNonBlocking(fd);
	const std::string encoded = kit::text::ToType(type, text);
	size_t done = 0;
	while (done < encoded.size()) {
		ssize_t n = WritePipe(fd, encoded.data() + done, encoded.size() - done);
		if (n <= 0)
			break;
		done += size_t(n);
	}
	close(fd);
}

TextReads::TextReads(Answer answer, std::chrono::milliseconds bound)
	: fAnswer(std::move(answer)), fBound(bound)
{
}

TextReads::~TextReads()
{
	// Open reads end here without an answer.
	for (auto& [window, read] : fReads)
		close(read.fd);
}

void TextReads::Start(WaylandWindow* window, int fd, const std::string& type)
{
	// One read to a window: an older one is closed unanswered.
	Forget(window);
	Read& read = fReads[window];
	read.fd = fd;
	read.type = type;
	read.deadline = std::chrono::steady_clock::now() + fBound;
}

void TextReads::Forget(WaylandWindow* window)
{
	auto found = fReads.find(window);
	if (found == fReads.end())
		return;
	close(found->second.fd);
	fReads.erase(found);
}

void TextReads::AddPollFds(std::vector<pollfd>* fds) const
{
	for (const auto& [window, read] : fReads)
		fds->push_back({read.fd, POLLIN, 0});
}

void TextReads::OnPoll(const std::vector<pollfd>& fds)
{
	// Collected first, because Finish erases from fReads, which would break the loop over it.
	std::vector<std::pair<WaylandWindow*, bool>> done;
	auto now = std::chrono::steady_clock::now();
	for (auto& [window, read] : fReads) {
		const int fd = read.fd;
		auto polled =
			std::find_if(fds.begin(), fds.end(), [fd](const pollfd& p) { return p.fd == fd; });
		// A writer that closes without sending raises POLLHUP without POLLIN; ignoring it would
		// hold the answer back until the deadline.
		if (polled != fds.end() && (polled->revents & (POLLIN | POLLHUP | POLLERR))) {
			PipeRead state = ReadPipe(read.fd, &read.data, size_t(kClipboardTextLimit));
			if (state != PipeRead::More) {
				done.emplace_back(window, state == PipeRead::Ended);
				continue;
			}
		}
		// Also reached when data came but not the end, so a slow writer cannot extend the
		// deadline.
		if (now >= read.deadline)
			done.emplace_back(window, false);
	}
	for (auto& [window, usable] : done)
		Finish(window, usable);
}

void TextReads::Finish(WaylandWindow* window, bool usable)
{
	// Taken out of the map before the answer is given, so the callback may start a new read for
	// the same window.
	Read read = fReads[window];
	fReads.erase(window);
	close(read.fd);
	auto answer = std::make_shared<Offer>();
	// Otherwise the answer is an empty offer and what was read so far is dropped.
	if (usable)
		answer->Add(kTextMimeType, kit::text::FromType(read.type, read.data));
	fAnswer(window, std::move(answer));
}

int TextReads::TimeoutMs() const
{
	if (fReads.empty())
		return -1;
	auto nearest = std::chrono::steady_clock::time_point::max();
	for (const auto& [window, read] : fReads)
		nearest = std::min(nearest, read.deadline);
	auto left = nearest - std::chrono::steady_clock::now();
	if (left <= left.zero())
		return 0;
	// Rounded up: 0.4 ms left gives 1, where 0 would make the caller poll in a tight loop until
	// the deadline.
	return int(std::chrono::ceil<std::chrono::milliseconds>(left).count());
}

} // namespace host::wayland
