// The data half of XDND, kept free of Xlib so tests and the fuzzer reach it.

#include "XdndData.h"

#include "host/Offer.h"
#include "support/TextEncoding.h"

namespace host::x11::xdnd {

const char* const kTypeNames[kTypeCount] = {
	"application/x-color", "UTF8_STRING", "text/plain;charset=utf-8", "text/plain", "STRING",
};

const char* MimeTypeOf(int32 typeIndex)
{
	return typeIndex == kColor ? host::kColorMimeType : host::kTextMimeType;
}

bool IsColor(int format, std::size_t items)
{
	return format == 16 && items == 4;
}

std::string DecodeText(int32 typeIndex, const char* data, std::size_t length)
{
	if (data == NULL)
		return std::string();
	// Drops the trailing NULs one by one: "ab\0\0" with length 4 is read as length 2, and data
	// made of NULs alone ends as an empty text.
	while (length > 0 && data[length - 1] == '\0')
		length--;
	return kit::text::FromType(kTypeNames[typeIndex], std::string_view(data, length));
}

std::string EncodeText(int32 typeIndex, const std::string& utf8)
{
	return kit::text::ToType(kTypeNames[typeIndex], utf8);
}

int32 ChooseType(const unsigned long* offered, std::size_t count, const unsigned long* wanted)
{
	// Our order of preference is the outer loop, so the owner's order has no say: an offer of
	// STRING, UTF8_STRING gives kUtf8String.
	for (int32 index = 0; index < kTypeCount; index++) {
		for (std::size_t i = 0; i < count; i++) {
			// A zero in `wanted` is skipped, or it would match a zero in the offer.
			if (wanted[index] != 0 && offered[i] == wanted[index])
				return index;
		}
	}
	return -1;
}

bool ParseEnter(const long l[5], Enter* enter)
{
	unsigned long flags = static_cast<unsigned long>(l[1]);
	// The fields are written before the check, so a refused message still leaves its source and
	// version here, with no types.
	enter->source = static_cast<unsigned long>(l[0]);
	enter->version = long((flags >> 24) & 0xff);
	enter->typeList = (flags & 1) != 0;
	enter->types.clear();
	// Version 3 is the oldest whose messages carry what we rely on.
	if (enter->version < 3 || enter->source == 0)
		return false;
	for (int i = 2; i < 5; i++) {
		if (l[i] != 0)
			enter->types.push_back(static_cast<unsigned long>(l[i]));
	}
	return true;
}

void MakeEnter(unsigned long source, const std::vector<unsigned long>& types, long l[5])
{
	l[0] = long(source);
	l[1] = (kVersion << 24) | (types.size() > 3 ? 1 : 0);
	// With four types the first three go here and bit 0 sends the reader to XdndTypeList for the
	// whole list.
	for (std::size_t i = 0; i < 3; i++)
		l[2 + i] = i < types.size() ? long(types[i]) : 0;
}

long PackPoint(int32 x, int32 y)
{
	// The mask keeps a negative y out of the x half: (2, -1) packs as 0x2ffff.
	return long((uint32(x) & 0xffff) << 16 | (uint32(y) & 0xffff));
}

void UnpackPoint(long packed, int32* x, int32* y)
{
	unsigned long bits = static_cast<unsigned long>(packed);
	*x = int32((bits >> 16) & 0xffff);
	*y = int32(bits & 0xffff);
}

void MakeStatus(unsigned long target, bool accept, unsigned long copyAction, long l[5])
{
	l[0] = long(target);
	// Bit 1 is set on a refusal too, so the source goes on sending positions and a later one can
	// be accepted.
	l[1] = (accept ? 1 : 0) | 2;
	l[2] = 0;
	l[3] = 0;
	l[4] = accept ? long(copyAction) : 0;
}

bool StatusAccepted(const long l[5])
{
	// An accept bit with action 0 counts as a refusal.
	return (l[1] & 1) != 0 && l[4] != 0;
}

} // namespace host::x11::xdnd
