#include "ColorDrag.h"

#include <Bitmap.h>
#include <Message.h>
#include <View.h>

std::array<char, 7> ColorText(rgb_color)
{
	return {'#', '0', '0', '0', '0', '0', '0'};
}

void AddColorFields(BMessage*, rgb_color) {}

BBitmap* ColorDragImage(rgb_color)
{
	return NULL;
}

void DragColor(BView*, rgb_color) {}
