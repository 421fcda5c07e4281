// Key translation through xkbcommon.

#include "host/wayland/WaylandKeys.h"

#include "host/Keysyms.h"
#include "support/Utf8.h"

#include <InterfaceDefs.h>

#include <xkbcommon/xkbcommon.h>

namespace host::wayland {

namespace {

xkb_keysym_t SymAt(xkb_state* state, uint32 key, xkb_layout_index_t layout, xkb_level_index_t level)
{
	const xkb_keysym_t* syms = nullptr;
	int count =
		xkb_keymap_key_get_syms_by_level(xkb_state_get_keymap(state), key, layout, level, &syms);
	return count > 0 ? syms[0] : XKB_KEY_NoSymbol;
}

bool Active(xkb_state* state, const char* name)
{
	return xkb_state_mod_name_is_active(state, name, XKB_STATE_MODS_EFFECTIVE) > 0;
}

} // namespace

int32 TranslateKey(xkb_state* state, uint32 key, char* bytes, int32 size)
{
	bytes[0] = '\0';
	// The keypad's digits and point whatever NumLock says: the second level
	// of a keypad key is its digit.
	if (char digit =
			keysyms::KeypadCharacter(SymAt(state, key, xkb_state_key_get_layout(state, key), 1)))
		return kit::utf8::PutCodePoint(uint32(digit), bytes, size);

	xkb_keysym_t keysym = xkb_state_key_get_one_sym(state, key);
	if (char code = keysyms::SpecialKeyCode(keysym))
		return kit::utf8::PutCodePoint(uint32(uint8(code)), bytes, size);
	// Shortcuts keep working under a non-Latin layout: Ctrl takes the letter
	// of the key in the first layout.
	if (Active(state, XKB_MOD_NAME_CTRL) && !keysyms::IsAscii(keysym)) {
		xkb_keysym_t first = SymAt(state, key, 0, Active(state, XKB_MOD_NAME_SHIFT) ? 1 : 0);
		if (keysyms::IsAscii(first))
			keysym = first;
	}
	uint32 code = xkb_keysym_to_utf32(keysym);
	if (code < 0x20 || code == 0x7f)
		return 0;
	return kit::utf8::PutCodePoint(code, bytes, size);
}

uint32 FunctionKeyCode(xkb_state* state, uint32 key)
{
	return keysyms::FunctionKeyCode(SymAt(state, key, xkb_state_key_get_layout(state, key), 0));
}

uint32 TranslateModifiers(xkb_state* state)
{
	uint32 modifiers = 0;
	if (Active(state, XKB_MOD_NAME_SHIFT))
		modifiers |= B_SHIFT_KEY;
	if (Active(state, XKB_MOD_NAME_CTRL))
		modifiers |= B_COMMAND_KEY;
	if (Active(state, XKB_MOD_NAME_ALT))
		modifiers |= B_OPTION_KEY;
	return modifiers;
}

} // namespace host::wayland
