// Key translation through xkbcommon.
// Implements: keysym to Be key code or UTF-8; Ctrl shortcuts by the first
// layout's letters; F10 and the Menu key as function keys.
// Lacks: input methods.

#include "host/wayland/WaylandKeys.h"

#include "gfx/FontUtf8.h"

#include <InterfaceDefs.h>

#include <xkbcommon/xkbcommon.h>

namespace host::wayland {

namespace {

struct SpecialKey
{
	xkb_keysym_t keysym;
	char code;
};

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
	{XKB_KEY_Home, B_HOME},
	{XKB_KEY_KP_Home, B_HOME},
	{XKB_KEY_End, B_END},
	{XKB_KEY_KP_End, B_END},
	{XKB_KEY_Prior, B_PAGE_UP},
	{XKB_KEY_KP_Prior, B_PAGE_UP},
	{XKB_KEY_Next, B_PAGE_DOWN},
	{XKB_KEY_KP_Next, B_PAGE_DOWN},
};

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
	xkb_keysym_t shifted = SymAt(state, key, xkb_state_key_get_layout(state, key), 1);
	if (shifted >= XKB_KEY_KP_0 && shifted <= XKB_KEY_KP_9)
		return gfx::font::PutCodePoint('0' + (shifted - XKB_KEY_KP_0), bytes, size);
	if (shifted == XKB_KEY_KP_Decimal)
		return gfx::font::PutCodePoint('.', bytes, size);

	xkb_keysym_t keysym = xkb_state_key_get_one_sym(state, key);
	for (const SpecialKey& special : kSpecialKeys) {
		if (special.keysym == keysym)
			return gfx::font::PutCodePoint(uint32(uint8(special.code)), bytes, size);
	}
	// Shortcuts keep working under a non-Latin layout: Ctrl takes the letter
	// of the key in the first layout.
	if (Active(state, XKB_MOD_NAME_CTRL) && !(keysym >= 0x20 && keysym <= 0x7e)) {
		xkb_keysym_t first = SymAt(state, key, 0, Active(state, XKB_MOD_NAME_SHIFT) ? 1 : 0);
		if (first >= 0x20 && first <= 0x7e)
			keysym = first;
	}
	uint32 code = xkb_keysym_to_utf32(keysym);
	if (code < 0x20 || code == 0x7f)
		return 0;
	return gfx::font::PutCodePoint(code, bytes, size);
}

uint32 FunctionKeyCode(xkb_state* state, uint32 key)
{
	xkb_keysym_t keysym = SymAt(state, key, xkb_state_key_get_layout(state, key), 0);
	if (keysym == XKB_KEY_F10)
		return B_F10_KEY;
	if (keysym == XKB_KEY_Menu)
		return B_MENU_KEY_CODE;
	return 0;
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
