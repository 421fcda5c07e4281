/*
 * Serves the running program's launch flags, version text and icons from the resources in its own
 * executable. OwnResources() loads them on the first call and the other functions look up through
 * it, so callers need no set-up. A missing or wrongly sized entry gives a fallback, not an error:
 * B_MULTIPLE_LAUNCH, an empty string or false.
 */
#include "storage/AppResources.h"

#include <Roster.h>

#include <cstring>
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
	// Never deleted: window threads may still ask for icons while the process ends.
	static BResources* resources = new BResources;
	static std::once_flag once;
	// Threads that race on the first call wait here until SetTo() returns, so none searches a
	// half-read list.
	std::call_once(once, [] { resources->SetTo("/proc/self/exe"); });
	return *resources;
}

uint32 kit::OwnAppFlags()
{
	size_t size = 0;
	const void* data = OwnResources().LoadResource('APPF', "BEOS:APP_FLAGS", &size);
	if (data == NULL || size < 4)
		return B_MULTIPLE_LAUNCH;
	const uint8* p = static_cast<const uint8*>(data);
	// Little-endian: bytes 01 02 00 00 give 0x201.
	return p[0] | p[1] << 8 | p[2] << 16 | uint32(p[3]) << 24;
}

BString kit::OwnVersionText()
{
	// The application's record: five 32-bit numbers, short_info[64], long_info[256].
	constexpr size_t kShortInfo = 20;
	constexpr size_t kLongInfo = kShortInfo + 64;
	constexpr size_t kRecordSize = kLongInfo + 256;
	size_t size = 0;
	const void* data = OwnResources().LoadResource('APPV', "BEOS:APP_VERSION", &size);
	if (data == NULL || size < kRecordSize)
		return BString();
	const char* record = static_cast<const char*>(data);
	// strnlen() stops at the field's end when no NUL closes the text.
	BString longInfo(record + kLongInfo, int32(strnlen(record + kLongInfo, 256)));
	if (longInfo.Length() > 0)
		return longInfo;
	return BString(record + kShortInfo, int32(strnlen(record + kShortInfo, 64)));
}

bool kit::OwnIcon(int32 size, std::vector<uint32>* pixels)
{
	if (size != 16 && size != 32)
		return false;
	const char* name = size == 32 ? "BEOS:L:STD_ICON" : "BEOS:M:STD_ICON";
	size_t length = 0;
	const void* data = OwnResources().LoadResource(size == 32 ? 'ICON' : 'MICN', name, &length);
	// One byte per pixel: a 32-pixel icon must have exactly 1024 bytes.
	if (data == NULL || length != size_t(size * size))
		return false;
	const uint8* indices = static_cast<const uint8*>(data);
	pixels->resize(length);
	for (size_t i = 0; i < length; i++)
		(*pixels)[i] = PaletteColor(indices[i]);
	return true;
}
