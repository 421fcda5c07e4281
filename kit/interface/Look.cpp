// The bevel and text metrics shared by the kit's controls, menus and alerts.

#include "interface/Look.h"

#include <InterfaceDefs.h>
#include <View.h>

#include <cmath>

namespace kit::look {

void StrokeBevel(BView* view, BRect rect, rgb_color topLeft, rgb_color bottomRight)
{
	view->SetHighColor(bottomRight);
	view->StrokeLine(BPoint(rect.left, rect.bottom), BPoint(rect.right, rect.bottom));
	view->StrokeLine(BPoint(rect.right, rect.bottom), BPoint(rect.right, rect.top));
	// The second pair stops one pixel short, which leaves the bottom left and top right corners in
	// `bottomRight`. On a rectangle from 0 to 9, these lines end at 8.
	view->SetHighColor(topLeft);
	view->StrokeLine(BPoint(rect.left, rect.bottom - 1), BPoint(rect.left, rect.top));
	view->StrokeLine(BPoint(rect.left, rect.top), BPoint(rect.right - 1, rect.top));
}

float TextHeight(const BView* view)
{
	font_height height;
	view->GetFontHeight(&height);
	// Leading is not counted: an ascent of 9.3 and a descent of 2.4 give 12.
	return std::ceil(height.ascent + height.descent);
}

} // namespace kit::look

rgb_color keyboard_navigation_color()
{
	return kit::look::kKeyboardNavigation;
}
