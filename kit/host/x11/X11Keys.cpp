// Key translation.
// Implements: keysym to Be key code or UTF-8; Ctrl shortcuts by the first
// layout's letters; F10 and the Menu key as function keys with their Be key
// codes.
// Lacks: input methods.

#include "host/x11/X11Keys.h"

#include "gfx/FontUtf8.h"

#include <InterfaceDefs.h>

#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace host::x11 {

namespace {

struct SpecialKey
{
	KeySym keysym;
	char code;
};

const SpecialKey kSpecialKeys[] = {
	{XK_Return, B_ENTER},
	{XK_KP_Enter, B_ENTER},
	{XK_BackSpace, B_BACKSPACE},
	{XK_Tab, B_TAB},
	{XK_ISO_Left_Tab, B_TAB},
	{XK_KP_Tab, B_TAB},
	{XK_Escape, B_ESCAPE},
	{XK_Left, B_LEFT_ARROW},
	{XK_KP_Left, B_LEFT_ARROW},
	{XK_Right, B_RIGHT_ARROW},
	{XK_KP_Right, B_RIGHT_ARROW},
	{XK_Up, B_UP_ARROW},
	{XK_KP_Up, B_UP_ARROW},
	{XK_Down, B_DOWN_ARROW},
	{XK_KP_Down, B_DOWN_ARROW},
	{XK_Delete, B_DELETE},
	{XK_Home, B_HOME},
	{XK_KP_Home, B_HOME},
	{XK_End, B_END},
	{XK_KP_End, B_END},
	{XK_Prior, B_PAGE_UP},
	{XK_KP_Prior, B_PAGE_UP},
	{XK_Next, B_PAGE_DOWN},
	{XK_KP_Next, B_PAGE_DOWN},
};

// The keypad's digits and point whatever NumLock says: the second level of a
// keypad key is its digit.
KeySym KeypadDigit(const XKeyEvent& event)
{
	KeySym shifted = XLookupKeysym(const_cast<XKeyEvent*>(&event), 1);
	if ((shifted >= XK_KP_0 && shifted <= XK_KP_9) || shifted == XK_KP_Decimal)
		return shifted;
	return NoSymbol;
}

} // namespace

int32 TranslateKey(const XKeyEvent& event, char* bytes, int32 size)
{
	bytes[0] = '\0';
	KeySym digit = KeypadDigit(event);
	if (digit != NoSymbol)
		return gfx::font::PutCodePoint(digit == XK_KP_Decimal ? '.' : '0' + (digit - XK_KP_0),
									   bytes, size);

	// Without Control, so that Ctrl+C gives "c" and not a control character.
	XKeyEvent plain = event;
	plain.state &= ~ControlMask;
	char latin1[16];
	KeySym keysym = NoSymbol;
	int count = XLookupString(&plain, latin1, sizeof(latin1), &keysym, nullptr);

	for (const SpecialKey& key : kSpecialKeys) {
		if (key.keysym == keysym)
			return gfx::font::PutCodePoint(uint32(uint8(key.code)), bytes, size);
	}
	// Shortcuts keep working under a non-Latin layout: Ctrl takes the letter
	// of the key in the first layout.
	if ((event.state & ControlMask) && !(keysym >= 0x20 && keysym <= 0x7e)) {
		KeySym first = XkbKeycodeToKeysym(event.display, KeyCode(event.keycode), 0,
										  (event.state & ShiftMask) ? 1 : 0);
		if (first >= 0x20 && first <= 0x7e)
			keysym = first;
	}
	if ((keysym >= 0x20 && keysym <= 0x7e) || (keysym >= 0xa0 && keysym <= 0xff))
		return gfx::font::PutCodePoint(uint32(keysym), bytes, size);
	if ((keysym & 0xff000000) == 0x01000000)
		return gfx::font::PutCodePoint(uint32(keysym & 0x00ffffff), bytes, size);
	// Other keys that type a plain character (the keypad's operators).
	if (count == 1 && uint8(latin1[0]) >= 0x20 && uint8(latin1[0]) < 0x7f)
		return gfx::font::PutCodePoint(uint8(latin1[0]), bytes, size);
	return 0;
}

uint32 FunctionKeyCode(const XKeyEvent& event)
{
	XKeyEvent plain = event;
	plain.state &= ~(ControlMask | ShiftMask | Mod1Mask);
	const KeySym keysym = XLookupKeysym(&plain, 0);
	if (keysym == XK_F10)
		return B_F10_KEY;
	if (keysym == XK_Menu)
		return B_MENU_KEY_CODE;
	return 0;
}

uint32 TranslateModifiers(unsigned int state)
{
	uint32 modifiers = 0;
	if (state & ShiftMask)
		modifiers |= B_SHIFT_KEY;
	if (state & ControlMask)
		modifiers |= B_COMMAND_KEY;
	if (state & Mod1Mask)
		modifiers |= B_OPTION_KEY;
	return modifiers;
}

} // namespace host::x11
