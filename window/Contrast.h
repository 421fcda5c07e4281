#ifndef QUELVA_CONTRAST_H
#define QUELVA_CONTRAST_H

#include <GraphicsDefs.h>
#include <String.h>
#include <SupportDefs.h>

// WCAG 2.x contrast ratio of two colors (alpha aside), 1 to 21, the same
// whichever is given first.
double ContrastRatio(rgb_color a, rgb_color b);
// "4.47:1": truncated, not rounded, to two decimals, so that a ratio just
// short of a threshold never reads as reaching it.
BString FormatContrastRatio(double ratio);

// The WCAG success levels a ratio is checked against.
enum contrast_level : int32 {
	CONTRAST_AA_NORMAL = 0,
	CONTRAST_AA_LARGE,
	CONTRAST_NON_TEXT,
	CONTRAST_AAA_NORMAL,
	CONTRAST_AAA_LARGE,
	CONTRAST_LEVEL_COUNT
};

// A short English label: "AA normal text" ... NULL past the last level. The
// Color Info window shows it translated; --contrast prints it as it is.
const char* ContrastLevelName(contrast_level level);
// The ratio reaches the level's minimum: 4.5, 3, 3, 7 and 4.5.
bool ContrastPasses(double ratio, contrast_level level);

#endif
