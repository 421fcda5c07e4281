// Picks from the screen: the one pick a process may run, and the messages
// that tell its window how it goes.
#include <ColorPick.h>

#include "ColorPickPrivate.h"
#include "WindowPrivate.h"
#include "host/Host.h"

#include <GraphicsDefs.h>
#include <Message.h>
#include <Messenger.h>
#include <Window.h>

#include <mutex>

namespace {

class PickRelay final : public host::PickSink
{
public:
	status_t Start(BWindow* window)
	{
		host::Window* parent = kit::HostWindowOf(window);
		{
			std::lock_guard lock(fLock);
			if (fRunning)
				return B_BUSY;
			if (parent == NULL || !host::Display::Get().CanPick())
				return B_NOT_ALLOWED;
			fRunning = true;
			fWindow = window;
			fTarget = BMessenger(window);
		}
		// Outside the lock: a host may answer at once, on this thread.
		if (host::Display::Get().StartPick(parent, this))
			return B_OK;
		std::lock_guard lock(fLock);
		fRunning = false;
		fWindow = NULL;
		return B_NOT_ALLOWED;
	}

	bool CancelFor(const BWindow* window)
	{
		{
			std::lock_guard lock(fLock);
			if (!fRunning || fWindow != window)
				return false;
		}
		host::Display::Get().CancelPick();
		return true;
	}

	void PickLook(rgb_color color) override
	{
		std::lock_guard lock(fLock);
		if (fRunning)
			Send(B_COLOR_PICK_LOOK, color);
	}

	void PickEnded(bool picked, rgb_color color) override
	{
		std::lock_guard lock(fLock);
		if (!fRunning)
			return;
		fRunning = false;
		fWindow = NULL;
		Send(picked ? B_COLOR_PICKED : B_COLOR_PICK_CANCELLED, color);
	}

	void PickFailed(const char* reason) override
	{
		std::lock_guard lock(fLock);
		if (!fRunning)
			return;
		fRunning = false;
		fWindow = NULL;
		BMessage message(B_COLOR_PICK_CANCELLED);
		message.AddString("reason", reason);
		fTarget.SendMessage(&message);
	}

private:
	void Send(uint32 what, rgb_color color)
	{
		BMessage message(what);
		if (what != B_COLOR_PICK_CANCELLED) {
			color.alpha = 255;
			message.AddData("RGBColor", B_RGB_COLOR_TYPE, &color, sizeof(color));
		}
		fTarget.SendMessage(&message);
	}

	std::mutex fLock;
	bool fRunning = false;
	const BWindow* fWindow = NULL; // only compared, never followed
	BMessenger fTarget;
};

PickRelay& Relay()
{
	// Never destroyed: a host thread may still end a pick while the process exits.
	static PickRelay* relay = new PickRelay();
	return *relay;
}

} // namespace

bool color_pick_available()
{
	return host::Display::Get().CanPick();
}

status_t start_color_pick(BWindow* window)
{
	if (window == NULL)
		return B_BAD_VALUE;
	return Relay().Start(window);
}

bool kit::CancelColorPickFor(const BWindow* window)
{
	return Relay().CancelFor(window);
}
