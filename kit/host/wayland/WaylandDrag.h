#ifndef HOST_WAYLAND_WAYLAND_DRAG_H
#define HOST_WAYLAND_WAYLAND_DRAG_H

// A drag we start, carried by the compositor to our own windows and to other
// programs.
// Implements: a data source offering the offer's color and its text under
// the names peers look for, plus a type naming this process so that our own
// windows know the drag; the copy action; start_drag at the latest press of
// the pointer, with the drag image as the icon surface and the hot spot at
// the kit's offset; the data written to each reader's pipe without blocking,
// within a bounded time; the end of the drag, whether dropped, cancelled or
// refused by the compositor (a drop at once when the buttons came up before
// the drag reached us), and the pointer's buttons set free once the
// compositor has taken the release.
// Lacks: actions other than copy.

#include "host/Host.h"
#include "host/wayland/WaylandBuffer.h"
#include "host/wayland/WaylandProxy.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

struct pollfd;

namespace host::wayland {

class WaylandDataDevice;
class WaylandDisplay;
class WaylandWindow;

class WaylandDrag
{
public:
	WaylandDrag(WaylandDisplay& display, WaylandDataDevice& device);
	~WaylandDrag();
	WaylandDrag(const WaylandDrag&) = delete;
	WaylandDrag& operator=(const WaylandDrag&) = delete;

	// The type by which a drag's offer says it is ours.
	static const std::string& OwnType();

	// Host thread. With the buttons already up the offer is dropped at
	// once on our window under the pointer, if any.
	void Start(WaylandWindow* origin, SharedOffer offer, const gfx::PixelBuffer& image,
			   BPoint offset);
	// Between Start and the release the compositor took: a release that
	// reaches our pointer means it never took the drag.
	bool Held() const { return fPhase == Phase::Held; }
	void ReleasedUnderUs(BPoint where);
	void PointerBack();
	// Its seat went: the drag ends as if the compositor had cancelled it.
	void Cancel();
	// For a drop of our drag on our own window.
	const SharedOffer& Offer() const { return fOffer; }
	BPoint Offset() const { return fOffset; }
	void ForgetWindow(WaylandWindow* window);

	// The pipes being written, for the poll loop.
	void AddPollFds(std::vector<pollfd>* fds) const;
	void OnPoll(const std::vector<pollfd>& fds);
	int TimeoutMs() const;

	// The source's listener.
	void OnSend(wl_data_source* source, const char* type, int fd);
	void OnDropPerformed(wl_data_source* source);
	void OnCancelled(wl_data_source* source);
	void OnFinished(wl_data_source* source);

private:
	enum class Phase { Idle, Held, Dropped };
	struct Write
	{
		int fd = -1;
		std::string data;
		size_t done = 0;
		std::chrono::steady_clock::time_point deadline;
	};

	// The image is drawn at the scale of the window it came from.
	void ShowIcon(const gfx::PixelBuffer& image, BPoint offset, int32 scale);
	void DropAtOnce(const SharedOffer& offer, BPoint offset, BPoint where);
	void ButtonsUp();
	void End();
	bool BytesFor(const char* type, std::string* bytes) const;
	static bool Advance(Write* write);

	WaylandDisplay& fDisplay;
	WaylandDataDevice& fDevice;
	Phase fPhase = Phase::Idle;
	SharedOffer fOffer;
	BPoint fOffset;
	WaylandWindow* fOrigin = nullptr;
	WaylandProxy<wl_data_source> fSource;
	WaylandProxy<wl_surface> fIcon;
	std::unique_ptr<WaylandBuffer> fIconBuffer;
	std::vector<Write> fWrites;
};

} // namespace host::wayland

#endif
