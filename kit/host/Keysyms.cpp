// The keysym tables both desktop hosts read.
#include "host/Keysyms.h"

#include <InterfaceDefs.h>

#include <xkbcommon/xkbcommon-keysyms.h>

namespace host::keysyms {

namespace {

// Translates keysyms into the kit's key codes and characters, by a linear table scan for special
// keys and by direct comparison for the keypad and two further keys. The lookups keep no state and
// answer 0 for a keysym they do not know.
struct SpecialKey
{
	uint32 keysym;
	char code;
};

// Several keysyms may share one code: Tab, ISO_Left_Tab and KP_Tab all give B_TAB, so the code
// alone does not tell Shift+Tab from Tab.
const SpecialKey kSpecialKeys[] = {
	{XKB_KEY_Return, B_ENTER},
	{XKB_KEY_KP_Enter, B_ENTER},
	{XKB_KEY_BackSpace, B_BACKSPACE},
	{XKB_KEY_Tab, B_TAB},
	{XKB_KEY_ISO_Left_Tab, B_TAB},
	{XKB_KEY_KP_Tab, B_TAB},
	{XKB_KEY_Escape, B_ESCAPE},
	{XKB_KEY_Left, B_LEFT_ARROW},
	{XKB_KEY_KP_Left, B_LEFT_ARROW},
	{XKB_KEY_Right, B_RIGHT_ARROW},
	{XKB_KEY_KP_Right, B_RIGHT_ARROW},
	{XKB_KEY_Up, B_UP_ARROW},
	{XKB_KEY_KP_Up, B_UP_ARROW},
	{XKB_KEY_Down, B_DOWN_ARROW},
	{XKB_KEY_KP_Down, B_DOWN_ARROW},
	{XKB_KEY_Delete, B_DELETE},
	{XKB_KEY_Insert, B_INSERT},
	{XKB_KEY_KP_Insert, B_INSERT},
	{XKB_KEY_Home, B_HOME},
	{XKB_KEY_KP_Home, B_HOME},
	{XKB_KEY_End, B_END},
	{XKB_KEY_KP_End, B_END},
	{XKB_KEY_Prior, B_PAGE_UP},
	{XKB_KEY_KP_Prior, B_PAGE_UP},
	{XKB_KEY_Next, B_PAGE_DOWN},
	{XKB_KEY_KP_Next, B_PAGE_DOWN},
};

} // namespace

char SpecialKeyCode(uint32 keysym)
{
	for (const SpecialKey& key : kSpecialKeys) {
		if (key.keysym == keysym)
			return key.code;
	}
	return 0;
}

char KeypadCharacter(uint32 keysym)
{
	// The keypad digits are consecutive keysyms: XKB_KEY_KP_7 lies 7 past XKB_KEY_KP_0 and gives
	// '7'.
	if (keysym >= XKB_KEY_KP_0 && keysym <= XKB_KEY_KP_9)
		return char('0' + (keysym - XKB_KEY_KP_0));
	return keysym == XKB_KEY_KP_Decimal ? '.' : 0;
}

uint32 FunctionKeyCode(uint32 keysym)
{
	if (keysym == XKB_KEY_F10)
		return B_F10_KEY;
	return keysym == XKB_KEY_Menu ? B_MENU_KEY_CODE : 0;
}

} // namespace host::keysyms
