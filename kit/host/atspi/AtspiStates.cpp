/*
 * Turns the kit's roles and flags into the names and state bits that readers are sent. Roles go
 * through a table, while states are worked out afresh from the node's flags, its role and its
 * place in the window, with nothing kept between calls.
 */
#include "host/atspi/AtspiStates.h"

namespace kit::atspi {

namespace {

bool IsMenuItem(uint32 role)
{
	return role == B_ACCESSIBLE_MENU_ITEM || role == B_ACCESSIBLE_CHECK_MENU_ITEM;
}

} // namespace

const char* RoleName(uint32 role)
{
	static const struct
	{
		uint32 role;
		const char* name;
	} kNames[] = {
		// clang-format off
		{B_ACCESSIBLE_ALERT, "alert"},
		{B_ACCESSIBLE_CHECK_MENU_ITEM, "check menu item"},
		{B_ACCESSIBLE_FILLER, "filler"},
		{B_ACCESSIBLE_FRAME, "frame"},
		{B_ACCESSIBLE_IMAGE, "image"},
		{B_ACCESSIBLE_LABEL, "label"},
		{B_ACCESSIBLE_MENU_ITEM, "menu item"},
		{B_ACCESSIBLE_PANEL, "panel"},
		{B_ACCESSIBLE_POPUP_MENU, "popup menu"},
		{B_ACCESSIBLE_PUSH_BUTTON, "push button"},
		{B_ACCESSIBLE_SEPARATOR, "separator"},
		{B_ACCESSIBLE_SLIDER, "slider"},
		{B_ACCESSIBLE_WINDOW, "window"},
		{B_ACCESSIBLE_ENTRY, "entry"},
		{kRoleApplication, "application"},
		// clang-format on
	};
	// A role missing from the table is no error: it is told as "unknown".
	for (const auto& entry : kNames) {
		if (entry.role == role)
			return entry.name;
	}
	return "unknown";
}

std::array<uint32, 2> StatesOf(const accessibility::Node& node, bool windowActive)
{
	std::array<uint32, 2> words = {0, 0};
	// States below 32 go in the first word, the others in the second: kStateSelectableText, 38, is
	// bit 6 of words[1].
	const auto set = [&](uint32 state) { words[state / 32] |= 1u << (state % 32); };
	const uint32 flags = node.info.flags;
	// One flag drives both states, so a node is never one without the other.
	if ((flags & B_ACCESSIBLE_DISABLED) == 0) {
		set(kStateEnabled);
		set(kStateSensitive);
	}
	set(kStateVisible);
	if (node.showing)
		set(kStateShowing);
	if ((flags & B_ACCESSIBLE_FOCUSABLE) != 0)
		set(kStateFocusable);
	if (node.focused)
		set(kStateFocused);
	if ((flags & B_ACCESSIBLE_CHECKABLE) != 0)
		set(kStateCheckable);
	if ((flags & B_ACCESSIBLE_CHECKED) != 0)
		set(kStateChecked);
	if ((flags & B_ACCESSIBLE_EDITABLE) != 0)
		set(kStateEditable);
	if ((flags & B_ACCESSIBLE_SELECTABLE_TEXT) != 0)
		set(kStateSelectableText);
	if (node.info.role == B_ACCESSIBLE_ENTRY)
		set(kStateSingleLine);
	if (node.info.role == B_ACCESSIBLE_SLIDER)
		set(kStateHorizontal);
	if (IsMenuItem(node.info.role))
		set(kStateSelectable);
	if ((flags & B_ACCESSIBLE_CURRENT) != 0)
		set(kStateSelected);
	// Only a window's top node, the one without a parent, can be active.
	if (node.parent == 0 && windowActive)
		set(kStateActive);
	return words;
}

} // namespace kit::atspi
