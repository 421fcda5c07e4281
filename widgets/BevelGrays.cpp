/*
 * Paints the two-pixel bevel of the widgets and mixes its grays. The parent's color comes in as an
 * optional and passes through Tone into every line, so a widget without a parent gets the plain
 * grays.
 */
#include "BevelGrays.h"

#include <View.h>

rgb_color BlendColor(rgb_color gray, rgb_color other)
{
	// The sums are done in int, so 255 + 255 does not wrap; 184 with 51 gives 235 >> 1 = 117.
	return {uint8((gray.red + other.red) >> 1), uint8((gray.green + other.green) >> 1),
			uint8((gray.blue + other.blue) >> 1), gray.alpha};
}

std::optional<rgb_color> ParentColor(const BView* widget)
{
	if (widget->Parent() == NULL)
		return std::nullopt;
	return widget->Parent()->ViewColor();
}

rgb_color Tone(rgb_color gray, std::optional<rgb_color> parent)
{
	return parent ? BlendColor(gray, *parent) : gray;
}

void DrawSunkenFrame(BView* view, BRect rect, std::optional<rgb_color> parent)
{
	const float l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
	// The corners top-right and bottom-left go to the dark side: it is drawn first
	// and the light lines stop one pixel short of them.
	view->SetHighColor(Tone(g184, parent));
	view->StrokeLine(BPoint(l, b), BPoint(l, t));
	view->StrokeLine(BPoint(l, t), BPoint(r, t));
	view->SetHighColor(Tone(g96, parent));
	view->StrokeLine(BPoint(l + 1, b - 1), BPoint(l + 1, t + 1));
	view->StrokeLine(BPoint(l + 1, t + 1), BPoint(r - 1, t + 1));
	view->SetHighColor(Tone(g255, parent));
	view->StrokeLine(BPoint(l + 1, b), BPoint(r, b));
	view->StrokeLine(BPoint(r, b), BPoint(r, t + 1));
	// Starting at l + 2 and ending at t + 2 leaves both inner corners dark.
	view->SetHighColor(Tone(g216, parent));
	view->StrokeLine(BPoint(l + 2, b - 1), BPoint(r - 1, b - 1));
	view->StrokeLine(BPoint(r - 1, b - 1), BPoint(r - 1, t + 2));
}
