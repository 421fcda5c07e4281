#include "ColorControl.h"

ColorControl::ColorControl(BRect frame, BMessage* message)
	: BControl(frame, "", "", message, B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE),
	  mask{0, 0, 0, 255}, channel(0)
{
	// Every slider has the same size, whatever frame the caller had in mind.
	ResizeTo(259, 20);
	SetValue(0);
}

ColorControl::~ColorControl() {}

void ColorControl::SetColor(uint32 newChannel)
{
	channel = newChannel % 3;
}

void ColorControl::SetMask(rgb_color newMask)
{
	mask = newMask;
}

void ColorControl::Draw(BRect) {}

void ColorControl::MouseDown(BPoint) {}

void ColorControl::KeyDown(const char* bytes, int32 numBytes)
{
	BControl::KeyDown(bytes, numBytes);
}

int32 ColorControl::__mouse(void*)
{
	return 0;
}
