// What the color widgets tell a screen reader. Their names come from the
// window; a slider's value is its channel, the preview and the wells are
// described by their colors as Copy Color writes them.
#include "ColorControl.h"
#include "ColorDrag.h"
#include "ColorView.h"
#include "ColorWell.h"

#include <Accessible.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

BString Described(rgb_color color)
{
	const std::array<char, 7> text = ColorText(color);
	return BString(text.data(), int32(text.size()));
}

} // namespace

void ColorControl::GetAccessibleInfo(accessible_info* info) const
{
	BControl::GetAccessibleInfo(info);
	info->role = B_ACCESSIBLE_SLIDER;
	info->hasValue = true;
	info->value = Value();
	info->minimum = 0;
	info->maximum = 255;
	info->increment = 1;
}

// As the arrow keys move it: the value, the slider drawn, its message sent.
bool ColorControl::SetAccessibleValue(double value)
{
	if (!std::isfinite(value))
		return false;
	StepBy(int32(std::lround(std::clamp(value, 0.0, 255.0))) - Value());
	return true;
}

// An image rather than a label: readers speak an image's description, its
// color here, when it gets the focus, and a label's never.
void ColorView::GetAccessibleInfo(accessible_info* info) const
{
	BView::GetAccessibleInfo(info);
	info->role = B_ACCESSIBLE_IMAGE;
	info->description = Described(ViewColor());
}

// The action is the keyboard's Space: the well's color becomes current.
void ColorWell::GetAccessibleInfo(accessible_info* info) const
{
	BView::GetAccessibleInfo(info);
	info->role = B_ACCESSIBLE_PUSH_BUTTON;
	info->description = Described(color);
	info->action = "click";
}
