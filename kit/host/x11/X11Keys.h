#ifndef HOST_X11_X11_KEYS_H
#define HOST_X11_X11_KEYS_H

// Keys and modifiers as the kit knows them.
// Implements: the Be codes for the special keys, UTF-8 for Latin-1 and Unicode
// keysyms, keypad digits whatever NumLock, Ctrl+letter as the letter (the first
// layout's letter under a non-Latin one), F10 and the Menu key (which open
// context menus) as Be function keys, and the modifier mask.
// Lacks: input methods (compose and dead keys), text in legacy non-Latin
// keysyms (Cyrillic, Greek ...), the other function keys.

#include <X11/Xlib.h>

#include <SupportDefs.h>

namespace host::x11 {

// Writes the key's bytes (NUL-terminated) and returns their count; 0 for keys
// that type nothing (modifiers alone, function keys).
int32 TranslateKey(const XKeyEvent& event, char* bytes, int32 size);

uint32 TranslateModifiers(unsigned int state);

// The Be key code of F10 and of the Menu key, which type B_FUNCTION_KEY;
// 0 for any other key.
uint32 FunctionKeyCode(const XKeyEvent& event);

} // namespace host::x11

#endif
