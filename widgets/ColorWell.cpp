#include "ColorWell.h"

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

void ColorWell::Draw(BRect) {}

void ColorWell::MouseDown(BPoint) {}
