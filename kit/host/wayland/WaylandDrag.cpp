// Drags we start.

#include "host/wayland/WaylandDrag.h"

#include "host/wayland/WaylandDataDevice.h"
#include "host/wayland/WaylandDisplay.h"
#include "host/wayland/WaylandInput.h"
#include "host/wayland/WaylandPipe.h"
#include "host/wayland/WaylandWindow.h"
#include "support/KitAssert.h"
#include "support/ProgramName.h"
#include "support/TextEncoding.h"

#include <OS.h>

#include <wayland-client.h>

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace host::wayland {

namespace {

// A reader that has not taken the data by then loses the rest.
constexpr std::chrono::milliseconds kWriteTime{1000};

// The names other programs look for, each with the offer's type it carries.
struct WireType
{
	const char* wire;
	const char* offer;
};
const WireType kWireTypes[] = {
	{"application/x-color", kColorMimeType},
	{"text/plain;charset=utf-8", kTextMimeType},
	{"UTF8_STRING", kTextMimeType},
	{"text/plain", kTextMimeType},
	{"STRING", kTextMimeType},
};

WaylandDrag* Self(void* data)
{
	return static_cast<WaylandDrag*>(data);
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

void SourceDropPerformed(void* data, wl_data_source* source)
{
	Self(data)->OnDropPerformed(source);
}

void SourceFinished(void* data, wl_data_source* source)
{
	Self(data)->OnFinished(source);
}

void SourceAction(void*, wl_data_source*, uint32) {}

const wl_data_source_listener kSourceListener = {
	SourceTarget, SourceSend, SourceCancelled, SourceDropPerformed, SourceFinished, SourceAction};

} // namespace

WaylandDrag::WaylandDrag(WaylandDisplay& display, WaylandDataDevice& device)
	: fDisplay(display), fDevice(device)
{
}

WaylandDrag::~WaylandDrag()
{
	for (Write& write : fWrites)
		close(write.fd);
}

// The process id keeps two programs on the kit apart: to another one our
// drag is another program's.
const std::string& WaylandDrag::OwnType()
{
	static const std::string type =
		"application/x-" + kit::ProgramName() + "-drag;pid=" + std::to_string(getpid());
	return type;
}

void WaylandDrag::Start(WaylandWindow* origin, SharedOffer offer, const gfx::PixelBuffer& image,
						BPoint offset)
{
	KIT_ASSERT(fDisplay.OnHostThread() && "host thread only");
	// A drop still being settled with a slow peer gives way to the new drag.
	End();
	WaylandInput& input = fDisplay.Input();
	if (offer == nullptr || input.Buttons() == 0 || !fDevice.Valid() || origin == nullptr ||
		origin->Surface() == nullptr) {
		BPoint where;
		fDisplay.GetPointer(&where, nullptr);
		DropAtOnce(offer, offset, where);
		return;
	}
	fOffer = std::move(offer);
	fOffset = offset;
	fOrigin = origin;
	fSource.Reset(fDevice.CreateSource());
	wl_data_source_add_listener(fSource, &kSourceListener, this);
	for (const WireType& type : kWireTypes) {
		if (fOffer->Find(type.offer) != nullptr)
			wl_data_source_offer(fSource, type.wire);
	}
	wl_data_source_offer(fSource, OwnType().c_str());
	if (fDevice.HasActions())
		wl_data_source_set_actions(fSource, WL_DATA_DEVICE_MANAGER_DND_ACTION_COPY);
	fIcon.Reset(wl_compositor_create_surface(fDisplay.Compositor()));
	wl_data_device_start_drag(fDevice.Device(), fSource, origin->Surface(), fIcon,
							  input.PressSerial());
	// The icon's role comes with start_drag; only then does an offset move it.
	ShowIcon(image, offset, origin->DrawnScale());
	fPhase = Phase::Held;
}

// The hot spot is where the icon's left-top starts; the offset moves the
// icon so that the image's point `offset` lies under it.
void WaylandDrag::ShowIcon(const gfx::PixelBuffer& image, BPoint offset, int32 scale)
{
	if (image.Width() <= 0 || image.Height() <= 0)
		return;
	fIconBuffer = std::make_unique<WaylandBuffer>(fDisplay.Shm(), image.Width(), image.Height());
	if (!fIconBuffer->Valid()) {
		fIconBuffer.reset();
		return;
	}
	std::memcpy(fIconBuffer->Pixels(), image.Data(), size_t(image.Width()) * image.Height() * 4);
	const bool scaled = image.Width() % scale == 0 && image.Height() % scale == 0;
	const int32 bufferScale = scaled ? scale : 1;
	const int32 x = -int32(offset.x) * scale / bufferScale;
	const int32 y = -int32(offset.y) * scale / bufferScale;
	wl_surface_set_buffer_scale(fIcon, bufferScale);
	if (wl_surface_get_version(fIcon) >= WL_SURFACE_OFFSET_SINCE_VERSION) {
		wl_surface_offset(fIcon, x, y);
		wl_surface_attach(fIcon, fIconBuffer->Handle(), 0, 0);
	} else {
		wl_surface_attach(fIcon, fIconBuffer->Handle(), x, y);
	}
	wl_surface_damage_buffer(fIcon, 0, 0, image.Width(), image.Height());
	wl_surface_commit(fIcon);
}

// The compositor refuses a drag whose press it no longer holds; the release
// then comes to us, and the drag ends as if the compositor had carried it
// to our own window there.
void WaylandDrag::ReleasedUnderUs(BPoint where)
{
	SharedOffer offer = fOffer;
	BPoint offset = fOffset;
	End();
	DropAtOnce(offer, offset, where);
}

// A data device older than version 3 tells the source neither of the drop nor
// of its end; the pointer coming back says the grab is over.
void WaylandDrag::PointerBack()
{
	fPhase = Phase::Dropped;
	ButtonsUp();
}

void WaylandDrag::DropAtOnce(const SharedOffer& offer, BPoint offset, BPoint where)
{
	WaylandWindow* target = fDisplay.Input().PointerWindow();
	if (target == nullptr || !target->Frame().Contains(where))
		target = fDisplay.WindowAt(where);
	if (target == nullptr || offer == nullptr)
		return;
	Event event;
	event.type = EventType::Drop;
	event.when = system_time();
	event.where = where;
	event.offer = offer;
	event.offset = offset;
	target->Deliver(event);
}

void WaylandDrag::ForgetWindow(WaylandWindow* window)
{
	if (fOrigin == window)
		fOrigin = nullptr;
}

// The source.

// The bytes of a wire type: the color as the offer has it, the text in the
// type's encoding.
bool WaylandDrag::BytesFor(const char* type, std::string* bytes) const
{
	for (const WireType& known : kWireTypes) {
		const std::string* data =
			strcmp(known.wire, type) == 0 ? fOffer->Find(known.offer) : nullptr;
		if (data == nullptr)
			continue;
		*bytes = known.offer == kTextMimeType ? kit::text::ToType(type, *data) : *data;
		return true;
	}
	return false;
}

void WaylandDrag::OnSend(wl_data_source* source, const char* type, int fd)
{
	Write write;
	if (source != fSource || fOffer == nullptr || !BytesFor(type, &write.data)) {
		close(fd);
		return;
	}
	SetNonBlocking(fd);
	write.fd = fd;
	write.deadline = std::chrono::steady_clock::now() + kWriteTime;
	if (Advance(&write))
		fWrites.push_back(std::move(write));
	else
		close(fd);
}

// True while some of the data is still to go and the reader is there.
bool WaylandDrag::Advance(Write* write)
{
	while (write->done < write->data.size()) {
		ssize_t n = WritePipe(write->fd, write->data.data() + write->done,
							  write->data.size() - write->done);
		if (n < 0)
			return false;
		if (n == 0)
			return true;
		write->done += size_t(n);
	}
	return false;
}

void WaylandDrag::OnDropPerformed(wl_data_source* source)
{
	if (source != fSource)
		return;
	fPhase = Phase::Dropped;
	ButtonsUp();
}

void WaylandDrag::OnCancelled(wl_data_source* source)
{
	if (source == fSource)
		Cancel();
}

void WaylandDrag::Cancel()
{
	KIT_ASSERT(fDisplay.OnHostThread() && "host thread only");
	if (fPhase == Phase::Held)
		ButtonsUp();
	End();
}

void WaylandDrag::OnFinished(wl_data_source* source)
{
	if (source == fSource)
		End();
}

// The compositor took the release of the press that started the drag.
void WaylandDrag::ButtonsUp()
{
	fDisplay.Input().ReleaseButtons();
}

void WaylandDrag::End()
{
	fPhase = Phase::Idle;
	fSource.Reset();
	fIcon.Reset();
	fIconBuffer.reset();
	fOffer.reset();
	fOrigin = nullptr;
}

// The pipes.

void WaylandDrag::AddPollFds(std::vector<pollfd>* fds) const
{
	for (const Write& write : fWrites)
		fds->push_back({write.fd, POLLOUT, 0});
}

void WaylandDrag::OnPoll(const std::vector<pollfd>& fds)
{
	const auto now = std::chrono::steady_clock::now();
	auto finished = [&](Write& write) {
		auto polled =
			std::find_if(fds.begin(), fds.end(), [&](const pollfd& p) { return p.fd == write.fd; });
		bool ready = polled != fds.end() && polled->revents != 0;
		if ((!ready || Advance(&write)) && now < write.deadline)
			return false;
		close(write.fd);
		return true;
	};
	fWrites.erase(std::remove_if(fWrites.begin(), fWrites.end(), finished), fWrites.end());
}

int WaylandDrag::TimeoutMs() const
{
	if (fWrites.empty())
		return -1;
	auto nearest = std::chrono::steady_clock::time_point::max();
	for (const Write& write : fWrites)
		nearest = std::min(nearest, write.deadline);
	auto left = nearest - std::chrono::steady_clock::now();
	if (left <= left.zero())
		return 0;
	return int(std::chrono::ceil<std::chrono::milliseconds>(left).count());
}

} // namespace host::wayland
