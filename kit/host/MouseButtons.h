#ifndef HOST_MOUSE_BUTTONS_H
#define HOST_MOUSE_BUTTONS_H

// The pointer's buttons as Be numbers them, from each display server's numbers.
// X counts left, middle and right as 1, 2 and 3; Wayland sends the kernel's
// input codes. Both hosts map through here, so the middle and the right button
// mean the same on either.

#include <SupportDefs.h>

namespace host {

uint32 ButtonFromX(unsigned int button);	  // 0 for the wheel and beyond
uint32 ButtonsFromXState(unsigned int state); // the buttons an X event's state holds
uint32 ButtonFromLinux(uint32 code);		  // BTN_LEFT ...; 0 for the others

} // namespace host

#endif
