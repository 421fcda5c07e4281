#ifndef HOST_KEYSYMS_H
#define HOST_KEYSYMS_H

// What keys mean to the kit, by keysym. xkbcommon's keysyms are X's, value for
// value, so the X11 and the Wayland host read the same tables.

#include <SupportDefs.h>

namespace host::keysyms {

// B_ENTER, B_LEFT_ARROW ... for the keys that type a Be code; 0 for the others.
char SpecialKeyCode(uint32 keysym);
// '0' to '9' and '.' for the keypad's digits and point; 0 for the others.
char KeypadCharacter(uint32 keysym);
// B_F10_KEY or B_MENU_KEY_CODE, which open context menus; 0 for other keys.
uint32 FunctionKeyCode(uint32 keysym);
// Printable ASCII, where a keysym is its character: what Ctrl shortcuts take.
inline bool IsAscii(uint32 keysym)
{
	return keysym >= 0x20 && keysym <= 0x7e;
}

} // namespace host::keysyms

#endif
