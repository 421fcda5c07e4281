// Key translation through Xlib.

#include "host/x11/X11Keys.h"

#include "host/Keysyms.h"
#include "support/Utf8.h"

#include <InterfaceDefs.h>

#include <X11/XKBlib.h>
#include <X11/Xutil.h>

namespace host::x11 {

namespace {

// The keypad's digits and point whatever NumLock says: the second level of a
// keypad key is its digit.
char KeypadCharacter(const XKeyEvent& event)
{
	return keysyms::KeypadCharacter(uint32(XLookupKeysym(const_cast<XKeyEvent*>(&event), 1)));
}

} // namespace

int32 TranslateKey(const XKeyEvent& event, char* bytes, int32 size)
{
	bytes[0] = '\0';
	if (char digit = KeypadCharacter(event))
		return kit::utf8::PutCodePoint(uint32(digit), bytes, size);

	// Without Control, so that Ctrl+C gives "c" and not a control character.
	XKeyEvent plain = event;
	plain.state &= ~ControlMask;
	char latin1[16];
	KeySym keysym = NoSymbol;
	int count = XLookupString(&plain, latin1, sizeof(latin1), &keysym, nullptr);

	if (char code = keysyms::SpecialKeyCode(uint32(keysym)))
		return kit::utf8::PutCodePoint(uint32(uint8(code)), bytes, size);
	// Shortcuts keep working under a non-Latin layout: Ctrl takes the letter
	// of the key in the first layout.
	if ((event.state & ControlMask) && !keysyms::IsAscii(uint32(keysym))) {
		KeySym first = XkbKeycodeToKeysym(event.display, KeyCode(event.keycode), 0,
										  (event.state & ShiftMask) ? 1 : 0);
		if (keysyms::IsAscii(uint32(first)))
			keysym = first;
	}
	if (keysyms::IsAscii(uint32(keysym)) || (keysym >= 0xa0 && keysym <= 0xff))
		return kit::utf8::PutCodePoint(uint32(keysym), bytes, size);
	if ((keysym & 0xff000000) == 0x01000000)
		return kit::utf8::PutCodePoint(uint32(keysym & 0x00ffffff), bytes, size);
	// Other keys that type a plain character (the keypad's operators).
	if (count == 1 && uint8(latin1[0]) >= 0x20 && uint8(latin1[0]) < 0x7f)
		return kit::utf8::PutCodePoint(uint8(latin1[0]), bytes, size);
	return 0;
}

uint32 FunctionKeyCode(const XKeyEvent& event)
{
	XKeyEvent plain = event;
	plain.state &= ~(ControlMask | ShiftMask | Mod1Mask);
	return keysyms::FunctionKeyCode(uint32(XLookupKeysym(&plain, 0)));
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
