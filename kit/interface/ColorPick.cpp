// Picks from the screen: the one pick a process may run, and the messages
// that tell its window how it goes.
#include <ColorPick.h>

#include "ColorPickPrivate.h"
#include "WindowPrivate.h"
#include "host/Host.h"

#include <Catalog.h>
#include <GraphicsDefs.h>
#include <Message.h>
#include <Messenger.h>
#include <String.h>
#include <Window.h>

#include <condition_variable>
#include <mutex>
#include <string>

namespace {

// Holds the state of the one running pick and turns the host's calls into messages to the window
// that started it. fLock guards the state, since those calls may come from another thread.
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
			// Claimed before the host is asked, because the Pick calls drop whatever arrives while
			// fRunning is false. If the host then refuses, the claim is taken back below.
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

	// Leaves fRunning set: the state is cleared when the host reports the end through PickEnded()
	// or PickFailed().
	bool CancelFor(const BWindow* window)
	{
		{
			std::lock_guard lock(fLock);
			if (!fRunning || fWindow != window)
				return false;
		}
		// Called without fLock, since a host that reports the end from inside this call would
		// otherwise block on it.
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
		// The first report of an end clears the state, so a later one is dropped and the window
		// hears of one end per pick.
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
		message.AddString("reason", be_translate(reason));
		fTarget.SendMessage(&message);
	}

private:
	void Send(uint32 what, rgb_color color)
	{
		BMessage message(what);
		// A cancelled pick carries no color. The others are sent fully opaque, whatever alpha the
		// host gave.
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

// Waits for the end of a pick that has no window to tell.
class PickWaiter final : public host::PickSink
{
public:
	void PickLook(rgb_color) override {}

	void PickEnded(bool picked, rgb_color color) override
	{
		End(picked ? B_OK : B_CANCELED, color, "");
	}

	void PickFailed(const char* reason) override
	{
		End(B_NOT_ALLOWED, rgb_color{0, 0, 0, 255}, be_translate(reason));
	}

	// The waiter is used again for each pick; without this, Wait() would return the previous
	// answer at once.
	void Reset()
	{
		std::lock_guard lock(fLock);
		fDone = false;
	}

	// Writes the color and reason whatever the outcome, so the caller must look at the status
	// before using the color.
	status_t Wait(rgb_color* color, BString* reason)
	{
		std::unique_lock lock(fLock);
		// The condition also covers an answer given before the wait began, as when StartPick()
		// reports the end on this very thread.
		fEnded.wait(lock, [this] { return fDone; });
		*color = fColor;
		color->alpha = 255;
		*reason = fReason.c_str();
		return fStatus;
	}

private:
	void End(status_t status, rgb_color color, const char* reason)
	{
		std::lock_guard lock(fLock);
		// The first answer counts; later ones are ignored until Reset().
		if (fDone)
			return;
		fDone = true;
		fStatus = status;
		fColor = color;
		fReason = reason;
		fEnded.notify_all();
	}

	std::mutex fLock;
	std::condition_variable fEnded;
	bool fDone = false;
	status_t fStatus = B_ERROR;
	rgb_color fColor = {0, 0, 0, 255};
	std::string fReason;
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

status_t pick_color_from_screen(rgb_color* color, BString* reason, int noDisplayStatus)
{
	if (color == NULL || reason == NULL)
		return B_BAD_VALUE;
	host::Display::SetNoDisplayStatus(noDisplayStatus);
	host::Display& display = host::Display::Get();
	// This status and the reason below stand when the display cannot pick or refuses to start.
	status_t status = B_NOT_ALLOWED;
	*reason = B_TRANSLATE("This desktop offers no way to read the screen.");
	if (display.CanPick()) {
		// Never destroyed: a host thread may still be on its way out of it.
		static PickWaiter* waiter = new PickWaiter();
		static std::mutex oneAtATime;
		// Held until the answer is in, so a second caller waits here instead of resetting a waiter
		// in use.
		std::lock_guard lock(oneAtATime);
		waiter->Reset();
		if (display.StartPick(NULL, waiter))
			status = waiter->Wait(color, reason);
	}
	display.Shutdown();
	return status;
}

bool kit::CancelColorPickFor(const BWindow* window)
{
	return Relay().CancelFor(window);
}
