#include "storage/AppResources.h"

#include <Roster.h>

#include <mutex>

namespace {

// The system palette's entries that our icons use; everything else shows nothing.
uint32 PaletteColor(uint8 index)
{
	switch (index) {
	case 117:
		return 0xFF33CB66;
	case 149:
		return 0xFF339866;
	case 158:
		return 0xFF006633;
	default:
		return 0;
	}
}

} // namespace

BResources& kit::OwnResources()
{
	static BResources resources;
	static std::once_flag once;
	std::call_once(once, [] { resources.SetTo("/proc/self/exe"); });
	return resources;
}

uint32 kit::OwnAppFlags()
{
	size_t size = 0;
	const void* data = OwnResources().LoadResource('APPF', "BEOS:APP_FLAGS", &size);
	if (data == NULL || size < 4)
		return B_MULTIPLE_LAUNCH;
	const uint8* p = static_cast<const uint8*>(data);
	return p[0] | p[1] << 8 | p[2] << 16 | uint32(p[3]) << 24;
}

bool kit::OwnIcon(int32 size, std::vector<uint32>* pixels)
{
	if (size != 16 && size != 32)
		return false;
	const char* name = size == 32 ? "BEOS:L:STD_ICON" : "BEOS:M:STD_ICON";
	size_t length = 0;
	const void* data = OwnResources().LoadResource(size == 32 ? 'ICON' : 'MICN', name, &length);
	if (data == NULL || length != size_t(size * size))
		return false;
	const uint8* indices = static_cast<const uint8*>(data);
	pixels->resize(length);
	for (size_t i = 0; i < length; i++)
		(*pixels)[i] = PaletteColor(indices[i]);
	return true;
}
