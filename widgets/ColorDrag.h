#ifndef WIDGETS_COLOR_DRAG_H
#define WIDGETS_COLOR_DRAG_H

#include <GraphicsDefs.h>

#include <array>

class BBitmap;
class BMessage;
class BView;

// "#rrggbb" in lower case, without a terminating NUL.
std::array<char, 7> ColorText(rgb_color color);

// Adds "RGBColor" (the 4 bytes) and "text/plain" (the 7 text bytes) to a B_PASTE message.
void AddColorFields(BMessage* message, rgb_color color);

// A 20 x 20 picture filled with the color, for showing under the pointer.
BBitmap* ColorDragImage(rgb_color color);

// Starts a drag of the color from `source`, the image's (9, 9) under the pointer.
void DragColor(BView* source, rgb_color color);

#endif
