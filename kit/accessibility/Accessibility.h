#ifndef KIT_ACCESSIBILITY_H
#define KIT_ACCESSIBILITY_H

// The kit's side of assistive technology: a window that drew is asked by the
// bridge, if one is on, to describe its views as a plain tree; the bridge
// answers readers from those trees on a thread of its own and hands windows
// readers' requests as messages, so it never touches a view.

#include "interface/AccessibilityHooks.h"

#include <Accessible.h>
#include <Rect.h>
#include <String.h>

#include <memory>
#include <vector>

class BMessage;
class BWindow;

namespace kit::accessibility {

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
	// Readers' pixels per unit: the window's scale where readers are given
	// screen positions (they compare them with the display's pixels), 1
	// where they get positions within the window in the compositor's units.
	int32 scale = 1;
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

void Attach(Bridge* bridge); // NULL detaches
// Posts kMsgDescribe to every window.
void DescribeAll();

// The tree of one window now; in its thread with its lock.
std::shared_ptr<WindowTree> Describe(BWindow* window);

} // namespace kit::accessibility

#endif
