// Where windows meet the bridge: the start after the first frame and a tree
// after each present while a bridge is attached. Every window runs these, a
// bridge or none; what only a bridge reaches is in AccessibleRequests.cpp.

#include "accessibility/Accessibility.h"
#include "accessibility/AccessibleIds.h"

#include <AppDefs.h>
#include <Window.h>

#include <atomic>
#include <mutex>

namespace kit::accessibility {

namespace {

std::atomic<void (*)()> gStarter{nullptr};
std::atomic<Bridge*> gBridge{nullptr};
std::once_flag gStarted;

} // namespace

void SetStarter(void (*start)())
{
	gStarter.store(start);
}

void Attach(Bridge* bridge)
{
	gBridge.store(bridge);
}

void FramePresented()
{
	if (void (*start)() = gStarter.load())
		std::call_once(gStarted, start);
}

void Dispatched(BWindow* window, uint32 what, bool drew)
{
	Bridge* bridge = gBridge.load();
	if (bridge == NULL)
		return;
	if (what == kMsgDescribe)
		bridge->WindowChanged(window, Describe(window));
	else if (drew || what == B_WINDOW_ACTIVATED)
		bridge->WindowTouched(window);
}

void Closing(BWindow* window)
{
	if (Bridge* bridge = gBridge.load())
		bridge->WindowGone(IdOf(window, -1));
}

} // namespace kit::accessibility
