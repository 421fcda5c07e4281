#ifndef KIT_ACCESSIBILITY_H
#define KIT_ACCESSIBILITY_H

// The kit's side of assistive technology: each window, whenever it has drawn,
// describes its views as a plain tree and hands it to the bridge, if one is
// on; the bridge answers readers from those trees on a thread of its own and
// asks windows for changes by message, so it never touches a view.
// Off (no bridge attached), a window pays one atomic load per present.

#include <Accessible.h>
#include <Rect.h>
#include <String.h>

#include <memory>
#include <vector>

class BMessage;
class BWindow;

namespace kit::accessibility {

// Asks a window for a reader's change: "id" (int32) names the node, "op" one
// of the ops below, "value" (float) for kOpSetValue.
constexpr uint32 kMsgAccessible = '_kAX';
// Asks a window to describe itself again. The bridge asks at most once a frame
// a window that drew, so a drag costs a tree a frame, not one a message.
constexpr uint32 kMsgDescribe = '_kAD';
enum : int32 { kOpSetValue = 1, kOpAction = 2, kOpFocus = 3 };

struct Node
{
	uint32 id = 0;
	uint32 parent = 0; // 0 for a window's node: its parent is the application
	accessible_info info;
	BRect screen;	// in screen units
	BRect inWindow; // in the window's units
	bool focused = false;
	bool showing = false;
	std::vector<uint32> children;
};

struct WindowTree
{
	uint32 window = 0;	 // the id of nodes[0], the window's own node
	bool active = false; // the window has the keyboard
	std::vector<Node> nodes;
};

class Bridge
{
public:
	virtual ~Bridge() = default;
	// In the window's thread: it drew, or its activation changed. The bridge
	// answers with kMsgDescribe when it wants the tree.
	virtual void WindowTouched(BWindow* window) = 0;
	// In the window's thread; the tree is the window's state as it shows.
	virtual void WindowChanged(BWindow* window, std::shared_ptr<const WindowTree> tree) = 0;
	virtual void WindowGone(uint32 window) = 0;
};

// Set once by the program's desktop part; called once, after the first frame
// any window presented, in that window's thread. It must return at once.
void SetStarter(void (*start)());
void Attach(Bridge* bridge); // NULL detaches
// Posts kMsgDescribe to every window.
void DescribeAll();

// The window's side, in its thread with its lock.
void FramePresented();
void Dispatched(BWindow* window, uint32 what, bool drew);
void Closing(BWindow* window);
void HandleRequest(BWindow* window, BMessage* message);

// The tree of one window now; in its thread with its lock.
std::shared_ptr<WindowTree> Describe(BWindow* window);

} // namespace kit::accessibility

#endif
