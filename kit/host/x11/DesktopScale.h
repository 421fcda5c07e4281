#ifndef HOST_X11_DESKTOP_SCALE_H
#define HOST_X11_DESKTOP_SCALE_H

// The device scale the desktop asks for, read the way GTK and Qt programs
// read it, from each source on its own. Plain C++: no Xlib here, so the
// tests can feed it whatever a desktop might publish.
// Implements: GDK_SCALE, the XSETTINGS Gdk/WindowScalingFactor (the wire
// format in either byte order), Xft.dpi in the resource string, each read
// bounded by its input; the choice among them and the clamp to the screen.
// Lacks: fractional scales (they round to whole ones, through Xft.dpi only).

#include <SupportDefs.h>

#include <cstddef>
#include <optional>

namespace host::x11 {

constexpr int32 kMaxScale = 4;

// A whole number of at least 1; anything else says nothing.
std::optional<int32> ScaleFromGdkScale(const char* value);
// The Gdk/WindowScalingFactor integer of an _XSETTINGS_SETTINGS property.
std::optional<int32> ScaleFromXSettings(const uint8* data, size_t size);
// Xft.dpi of a RESOURCE_MANAGER string, as dpi / 96 rounded half up.
std::optional<int32> ScaleFromResources(const char* resources);

// The first source that says something, kept to 1..kMaxScale and lowered
// until the screen still holds a small desktop's worth of units.
int32 ChooseScale(std::optional<int32> scale, int32 screenWidth, int32 screenHeight);

// A device coordinate in units: floor division, so that every unit holds
// exactly `scale` device pixels, left of or above 0 too.
inline int32 ToUnits(int32 device, int32 scale)
{
	const int32 q = device / scale;
	return q - (device % scale != 0 && device < 0);
}

} // namespace host::x11

#endif
