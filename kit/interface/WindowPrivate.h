#ifndef KIT_WINDOW_PRIVATE_H
#define KIT_WINDOW_PRIVATE_H

#include <Window.h>

namespace host {
class Window;
}

// A window type of the kit's own: a menu's window (no decoration, grabs input).
// Unused by the platform's types and inside the range the enumeration holds.
constexpr window_type kMenuWindowType = window_type(30);

namespace kit {

// The host window behind a BWindow, NULL before its first Show().
host::Window* HostWindowOf(const BWindow* window);

} // namespace kit

#endif
