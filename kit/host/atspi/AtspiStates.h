#ifndef KIT_ATSPI_STATES_H
#define KIT_ATSPI_STATES_H

// Role names and state bits as the accessibility bus numbers them.

#include "accessibility/Accessibility.h"

#include <SupportDefs.h>

#include <array>

namespace kit::atspi {

constexpr uint32 kRoleApplication = 75;

enum : uint32 {
	kStateActive = 1,
	kStateChecked = 4,
	kStateEditable = 7,
	kStateEnabled = 8,
	kStateFocusable = 11,
	kStateFocused = 12,
	kStateHorizontal = 14,
	kStateSelectable = 22,
	kStateSelected = 23,
	kStateSensitive = 24,
	kStateShowing = 25,
	kStateSingleLine = 26,
	kStateVisible = 30,
	kStateSelectableText = 38,
	kStateCheckable = 41
};

const char* RoleName(uint32 role);
// The two 32-bit words of GetState.
std::array<uint32, 2> StatesOf(const accessibility::Node& node, bool windowActive);

} // namespace kit::atspi

#endif
