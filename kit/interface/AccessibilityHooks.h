#ifndef KIT_ACCESSIBILITY_HOOKS_H
#define KIT_ACCESSIBILITY_HOOKS_H

// Where the windows call into the kit's accessibility (accessibility/, the
// floor above this one, defines these). Off, each call is an atomic load.

#include <SupportDefs.h>

class BMessage;
class BWindow;

namespace kit::accessibility {

// Asks a window for a reader's change: "id" (int32) names the node, "op" one
// of the ops below, "value" (float) for kOpSetValue; for kOpEditText "edit"
// (an accessible_text_op), "start" and "end" (int32) and "text" (string).
constexpr uint32 kMsgAccessible = '_kAX';
// Asks a window to describe itself again. The bridge asks at most once a frame
// a window that drew, so a drag costs a tree a frame, not one a message.
constexpr uint32 kMsgDescribe = '_kAD';
enum : int32 { kOpSetValue = 1, kOpAction = 2, kOpFocus = 3, kOpEditText = 4 };

// Set once by the program's desktop part; called once, after the first frame
// any window presented, in that window's thread. It must return at once.
void SetStarter(void (*start)());

// The window's side, in its thread with its lock.
void FramePresented();
void Dispatched(BWindow* window, uint32 what, bool drew);
void Closing(BWindow* window);
void HandleRequest(BWindow* window, BMessage* message);

} // namespace kit::accessibility

#endif
