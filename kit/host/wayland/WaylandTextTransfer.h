#ifndef HOST_WAYLAND_WAYLAND_TEXT_TRANSFER_H
#define HOST_WAYLAND_WAYLAND_TEXT_TRANSFER_H

// Text between us and other clients through pipes, for the clipboard and the
// primary selection alike.
// Implements: the text types we read (best first) and serve, writing our text
// to a reader's pipe without blocking, and the reads in flight: one per
// window, each read on the poll loop until it ends, fails, outgrows the kit's
// size limit or runs out of time, then answered.
// Lacks: transfers larger than a pipe holds at once, when we serve.

#include "host/Offer.h"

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

// The types our text goes out as, each in its type's encoding.
extern const char* const kServedTextTypes[3];

// The best text type among `types`, NULL for none.
const char* ChooseTextType(const std::set<std::string>& types);

// Writes `text` in `type`'s encoding to a reader's pipe and closes it.
void SendText(int fd, const char* type, const std::string& text);

class TextReads
{
public:
	using Answer = std::function<void(WaylandWindow*, SharedOffer)>;

	TextReads(Answer answer, std::chrono::milliseconds bound);
	~TextReads();
	TextReads(const TextReads&) = delete;
	TextReads& operator=(const TextReads&) = delete;

	// Reads `fd` (non-blocking, ours to close) as `type` for the window; an
	// earlier read of the window goes unanswered.
	void Start(WaylandWindow* window, int fd, const std::string& type);
	void Forget(WaylandWindow* window);
	void AddPollFds(std::vector<pollfd>* fds) const;
	void OnPoll(const std::vector<pollfd>& fds);
	int TimeoutMs() const; // to the nearest deadline, -1 for none

private:
	struct Read
	{
		int fd = -1;
		std::string type; // the text is read in its encoding
		std::string data;
		std::chrono::steady_clock::time_point deadline;
	};
	void Finish(WaylandWindow* window, bool usable);

	Answer fAnswer;
	std::chrono::milliseconds fBound;
	std::map<WaylandWindow*, Read> fReads;
};

} // namespace host::wayland

#endif
