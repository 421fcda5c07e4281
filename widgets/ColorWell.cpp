#include "ColorWell.h"

#include "BevelGrays.h"
#include "ColorDrag.h"
#include "FocusMark.h"

// A well starts black and opaque until the window gives it its color.
ColorWell::ColorWell(BRect frame)
	: BView(frame, "", B_FOLLOW_NONE, B_WILL_DRAW), color{0, 0, 0, 255}
{
}

ColorWell::~ColorWell() {}

void ColorWell::SetColor(uchar red, uchar green, uchar blue)
{
	color.red = red;
	color.green = green;
	color.blue = blue;
}

void ColorWell::SetColor(rgb_color newColor)
{
	color = newColor;
}

void ColorWell::Draw(BRect)
{
	const BRect bounds = Bounds();
	const BRect inner = bounds.InsetByCopy(1, 1);
	const std::optional<rgb_color> parent = ParentColor(this);
	// The platform never erases a well (its view color is transparent), so the
	// corners around the disc are ours to paint.
	if (parent) {
		SetHighColor(*parent);
		FillRect(bounds, B_SOLID_HIGH);
	}
	SetHighColor(color);
	FillEllipse(bounds, B_SOLID_HIGH);
	SetHighColor(Tone(g184, parent));
	StrokeArc(bounds, 45, 180, B_SOLID_HIGH);
	SetHighColor(Tone(g255, parent));
	StrokeArc(bounds, 225, 180, B_SOLID_HIGH);
	SetHighColor(Tone(g96, parent));
	StrokeArc(inner, 45, 180, B_SOLID_HIGH);
	SetHighColor(Tone(g216, parent));
	StrokeArc(inner, 225, 180, B_SOLID_HIGH);
	DrawFocusMark(this);
}

void ColorWell::MouseDown(BPoint)
{
	DragColor(this, color);
}
