// Picks from the screen on the in-memory display.
// Implements: one pick at a time, answered by the test (looks, a take, a
// cancel, a failure); whether the display can pick is the test's choice.
// Lacks: pixels of its own to pick from.

#include "HeadlessDisplay.h"

namespace host::headless {

bool HeadlessDisplay::CanPick()
{
	std::lock_guard lock(fPickLock);
	return fCanPick;
}

bool HeadlessDisplay::StartPick(host::Window*, PickSink* sink)
{
	std::lock_guard lock(fPickLock);
	if (!fCanPick || fPick != NULL)
		return false;
	fPick = sink;
	return true;
}

void HeadlessDisplay::CancelPick()
{
	PickEnd(false, rgb_color{0, 0, 0, 255});
}

void HeadlessDisplay::SetPickAvailable(bool available)
{
	std::lock_guard lock(fPickLock);
	fCanPick = available;
}

bool HeadlessDisplay::PickRunning()
{
	std::lock_guard lock(fPickLock);
	return fPick != NULL;
}

void HeadlessDisplay::PickLook(rgb_color color)
{
	PickSink* sink;
	{
		std::lock_guard lock(fPickLock);
		sink = fPick;
	}
	if (sink != NULL)
		sink->PickLook(color);
}

void HeadlessDisplay::PickEnd(bool picked, rgb_color color)
{
	PickSink* sink;
	{
		std::lock_guard lock(fPickLock);
		sink = fPick;
		fPick = NULL;
	}
	if (sink != NULL)
		sink->PickEnded(picked, color);
}

void HeadlessDisplay::PickFail(const char* reason)
{
	PickSink* sink;
	{
		std::lock_guard lock(fPickLock);
		sink = fPick;
		fPick = NULL;
	}
	if (sink != NULL)
		sink->PickFailed(reason);
}

void SetPickAvailable(bool available)
{
	HeadlessDisplay::Instance().SetPickAvailable(available);
}

bool PickRunning()
{
	return HeadlessDisplay::Instance().PickRunning();
}

void PickLook(rgb_color color)
{
	HeadlessDisplay::Instance().PickLook(color);
}

void PickEnd(bool picked, rgb_color color)
{
	HeadlessDisplay::Instance().PickEnd(picked, color);
}

void PickFail(const char* reason)
{
	HeadlessDisplay::Instance().PickFail(reason);
}

} // namespace host::headless
