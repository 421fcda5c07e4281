#include "ColorView.h"

#include "BevelGrays.h"
#include "ColorDrag.h"
#include "FocusMark.h"

ColorView::ColorView(BRect frame) : BView(frame, "", B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW) {}

ColorView::~ColorView() {}

void ColorView::Draw(BRect)
{
	const BRect bounds = Bounds();
	DrawSunkenFrame(this, bounds, ParentColor(this));
	// Painting the inside here lets a direct Draw show a new view color at once.
	SetHighColor(ViewColor());
	FillRect(bounds.InsetByCopy(2, 2), B_SOLID_HIGH);
	DrawFocusMark(this);
}

void ColorView::MouseDown(BPoint)
{
	DragColor(this, ViewColor());
}
