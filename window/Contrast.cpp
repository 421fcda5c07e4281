// Contrast between two colors as WCAG 2.x measures it.
#include "Contrast.h"

#include "ColorSpace.h"

#include <Catalog.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

struct Level
{
	const char* name;
	double minimum;
};

constexpr Level kLevels[CONTRAST_LEVEL_COUNT] = {
	{B_TRANSLATE_MARK("AA normal text"), 4.5}, {B_TRANSLATE_MARK("AA large text"), 3},
	{B_TRANSLATE_MARK("AA non-text"), 3},	   {B_TRANSLATE_MARK("AAA normal text"), 7},
	{B_TRANSLATE_MARK("AAA large text"), 4.5},
};

} // namespace

double ContrastRatio(rgb_color a, rgb_color b)
{
	const double first = RelativeLuminance(a);
	const double second = RelativeLuminance(b);
	return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

BString FormatContrastRatio(double ratio)
{
	// The margin keeps a ratio that is whole in exact arithmetic (21 for
	// black on white) from losing a hundredth to the floating point.
	const long long hundredths = (long long)(std::floor(ratio * 100 + 1e-6));
	char text[32];
	snprintf(text, sizeof text, "%lld.%02lld:1", hundredths / 100, hundredths % 100);
	return BString(text);
}

const char* ContrastLevelName(contrast_level level)
{
	if (level < 0 || level >= CONTRAST_LEVEL_COUNT)
		return NULL;
	return kLevels[level].name;
}

bool ContrastPasses(double ratio, contrast_level level)
{
	if (level < 0 || level >= CONTRAST_LEVEL_COUNT)
		return false;
	return ratio >= kLevels[level].minimum;
}
