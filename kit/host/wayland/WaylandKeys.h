#ifndef HOST_WAYLAND_WAYLAND_KEYS_H
#define HOST_WAYLAND_WAYLAND_KEYS_H

// Keys and modifiers as the kit knows them, from xkbcommon's state.
// Implements: the Be codes for the special keys, UTF-8 for what a key types,
// keypad digits whatever NumLock, Ctrl+letter as the letter (the first
// layout's letter under a non-Latin one), F10 and the Menu key as Be function
// keys, the modifier mask; the same bytes the X11 host gives.
// Lacks: input methods (compose and dead keys), the other function keys.

#include <SupportDefs.h>

struct xkb_state;

namespace host::wayland {

// Writes the key's bytes (NUL-terminated) and returns their count; 0 for keys
// that type nothing. `key` is the xkb keycode (evdev + 8).
int32 TranslateKey(xkb_state* state, uint32 key, char* bytes, int32 size);

uint32 TranslateModifiers(xkb_state* state);

// The Be key code of F10 and of the Menu key; 0 for any other key.
uint32 FunctionKeyCode(xkb_state* state, uint32 key);

} // namespace host::wayland

#endif
