#ifndef KIT_COLOR_PICK_PRIVATE_H
#define KIT_COLOR_PICK_PRIVATE_H

class BWindow;

namespace kit {

// Gives up the pick that runs for the window, as Escape in it does; false
// when none runs for it.
bool CancelColorPickFor(const BWindow* window);

} // namespace kit

#endif
