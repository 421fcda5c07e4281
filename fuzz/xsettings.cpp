// Feeds arbitrary bytes to the readers of the desktop's scale: as an
// _XSETTINGS_SETTINGS property, and as the text of a resource string and of
// GDK_SCALE. Whatever they return is a scale of at least 1.

#include "host/x11/DesktopScale.h"

#include <cstdint>
#include <string>

using namespace host::x11;

namespace {

void Check(std::optional<int32> scale)
{
	if (scale.has_value() && (*scale < 1 || *scale > 1000))
		__builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	Check(ScaleFromXSettings(data, size));
	const std::string text(reinterpret_cast<const char*>(data), size);
	Check(ScaleFromResources(text.c_str()));
	Check(ScaleFromGdkScale(text.c_str()));
	const int32 chosen = ChooseScale(ScaleFromResources(text.c_str()), 3840, 2160);
	if (chosen < 1 || chosen > kMaxScale)
		__builtin_trap();
	return 0;
}
