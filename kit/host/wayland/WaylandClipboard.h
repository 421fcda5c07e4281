#ifndef HOST_WAYLAND_WAYLAND_CLIPBOARD_H
#define HOST_WAYLAND_WAYLAND_CLIPBOARD_H

// The clipboard through wl_data_device, as source and as reader.
// Implements: the offer that is the selection (the data device keeps the
// offers and their types); copying (a data source offering the text types,
// each in its type's encoding, written to each reader's pipe without
// blocking); pasting (the best text type received into a pipe that the host
// thread reads with a deadline and the kit's size limit), one request per
// window, the newest answered.
// Lacks: types other than text (the primary selection is WaylandPrimary's).

#include "host/Offer.h"
#include "host/wayland/WaylandProxy.h"
#include "host/wayland/WaylandTextTransfer.h"

#include <SupportDefs.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

struct pollfd;

namespace host::wayland {

class WaylandDataDevice;
class WaylandWindow;

class WaylandClipboard
{
public:
	// `answer` hands a window its ClipboardText offer: the text, or nothing.
	WaylandClipboard(WaylandDataDevice& device,
					 std::function<void(WaylandWindow*, SharedOffer)> answer);
	~WaylandClipboard();
	WaylandClipboard(const WaylandClipboard&) = delete;
	WaylandClipboard& operator=(const WaylandClipboard&) = delete;

	// Host thread.
	void Set(const std::string& text, uint32 serial);
	void Request(WaylandWindow* window);
	void ForgetWindow(WaylandWindow* window);
	// The pipes being read, for the poll loop, and what it found.
	void AddPollFds(std::vector<pollfd>* fds) const;
	void OnPoll(const std::vector<pollfd>& fds);
	// Milliseconds to the nearest deadline, -1 for none.
	int TimeoutMs() const;

	// The listeners' entry points.
	void OnSelection(wl_data_offer* offer);
	void OnSend(wl_data_source* source, const char* type, int fd);
	void OnCancelled(wl_data_source* source);

private:
	WaylandDataDevice& fDevice;
	std::function<void(WaylandWindow*, SharedOffer)> fAnswer;
	wl_data_offer* fSelection = nullptr; // the device's
	WaylandProxy<wl_data_source> fSource;
	std::string fText; // what our source serves
	TextReads fReads;
};

} // namespace host::wayland

#endif
