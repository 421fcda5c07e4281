// Each display server's button numbers as Be's buttons.
#include "host/MouseButtons.h"

#include <InterfaceDefs.h>

#include <linux/input-event-codes.h>

namespace host {

namespace {

// Left, middle, right.
constexpr uint32 kBeButtons[] = {B_PRIMARY_MOUSE_BUTTON, B_TERTIARY_MOUSE_BUTTON,
								 B_SECONDARY_MOUSE_BUTTON};

// Button1Mask: the core protocol gives each button a bit of the state from here on.
constexpr unsigned int kXButton1Mask = 1u << 8;

} // namespace

uint32 ButtonFromX(unsigned int button)
{
	return button >= 1 && button <= 3 ? kBeButtons[button - 1] : 0;
}

uint32 ButtonsFromXState(unsigned int state)
{
	uint32 buttons = 0;
	for (unsigned int i = 0; i < 3; i++) {
		if (state & (kXButton1Mask << i))
			buttons |= kBeButtons[i];
	}
	return buttons;
}

uint32 ButtonFromLinux(uint32 code)
{
	switch (code) {
	case BTN_LEFT:
		return kBeButtons[0];
	case BTN_MIDDLE:
		return kBeButtons[1];
	case BTN_RIGHT:
		return kBeButtons[2];
	default:
		return 0;
	}
}

} // namespace host
