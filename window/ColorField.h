#ifndef QUELVA_COLOR_FIELD_H
#define QUELVA_COLOR_FIELD_H

#include <GraphicsDefs.h>
#include <Message.h>

// The first four bytes of a B_RGB_COLOR_TYPE field; false when the field is
// missing or shorter, which counts as missing.
bool FindColorField(const BMessage* message, const char* name, rgb_color* color);

// Adds the color as one 4-byte B_RGB_COLOR_TYPE item.
void AddColorField(BMessage* message, const char* name, rgb_color color);

#endif
