#include "TextChange.h"

#include <algorithm>

namespace {

// Wider than any glyph of the face reaches past its advance.
constexpr float kOverhang = 2;

bool IsContinuation(char byte)
{
	return (uint8(byte) & 0xC0) == 0x80;
}

} // namespace

TextSpan ChangedSpan(const BView* view, const BString& from, float fromWidth, const BString& to,
					 float* toWidth)
{
	const char* a = from.String();
	const char* b = to.String();
	const int32 aLength = from.Length();
	const int32 bLength = to.Length();
	int32 prefix = 0;
	while (prefix < aLength && prefix < bLength && a[prefix] == b[prefix])
		prefix++;
	// Whole characters only, on either side of the change.
	while (prefix > 0 && (IsContinuation(a[prefix]) || IsContinuation(b[prefix])))
		prefix--;
	int32 suffix = 0;
	while (suffix < aLength - prefix && suffix < bLength - prefix &&
		   a[aLength - 1 - suffix] == b[bLength - 1 - suffix])
		suffix++;
	while (suffix > 0 && IsContinuation(a[aLength - suffix]))
		suffix--;

	// Advances are whole pixels and never kerned, so widths add up.
	const float start = view->StringWidth(b, prefix);
	const float oldMiddle = view->StringWidth(a + prefix, aLength - prefix - suffix);
	const float newMiddle = view->StringWidth(b + prefix, bLength - prefix - suffix);
	const float tail = fromWidth - start - oldMiddle;
	*toWidth = start + newMiddle + tail;
	const float end = oldMiddle == newMiddle ? start + newMiddle : std::max(fromWidth, *toWidth);
	return {start - kOverhang, end + kOverhang};
}
