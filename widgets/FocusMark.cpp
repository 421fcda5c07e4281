/*
 * Strokes a focused view's bounds, leaving its high color changed afterwards.
 */
#include "FocusMark.h"

#include <InterfaceDefs.h>
#include <View.h>

void DrawFocusMark(BView* view)
{
	if (!view->IsFocus())
		return;
	view->SetHighColor(keyboard_navigation_color());
	view->StrokeRect(view->Bounds(), B_SOLID_HIGH);
}
