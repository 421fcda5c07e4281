#ifndef QUELVA_TEXT_CHANGE_H
#define QUELVA_TEXT_CHANGE_H

#include <String.h>
#include <View.h>

// Where a line of text drawn at x = 0 in `view`'s font changes when `from`
// becomes `to`: from the first glyph that differs to the last one, or to the
// end of the longer line when what follows moves. Glyphs may reach a little
// past their advances, so the span is widened by a margin on each side.
// `fromWidth` is `from`'s width; `toWidth` receives `to`'s.
struct TextSpan
{
	float left;
	float right;
};

TextSpan ChangedSpan(const BView* view, const BString& from, float fromWidth, const BString& to,
					 float* toWidth);

#endif
