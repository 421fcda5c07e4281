/*
 * Packs a color into a drag message, as raw bytes and as text, and builds the picture shown under
 * the pointer. DragColor ties the two together for a source view.
 */
#include "ColorDrag.h"

#include <AppDefs.h>
#include <Bitmap.h>
#include <Message.h>
#include <View.h>

namespace {

char HexDigit(uint8 nibble)
{
	return nibble < 10 ? char('0' + nibble) : char('a' + (nibble - 10));
}

} // namespace

std::array<char, 7> ColorText(rgb_color color)
{
	const uint8 channels[3] = {color.red, color.green, color.blue};
	std::array<char, 7> text;
	text[0] = '#';
	for (int32 i = 0; i < 3; i++) {
		// High nibble first: 152 is 0x98 and gives '9', then '8'.
		text[1 + 2 * i] = HexDigit(channels[i] >> 4);
		text[2 + 2 * i] = HexDigit(channels[i] & 0x0f);
	}
	return text;
}

void AddColorFields(BMessage* message, rgb_color color)
{
	// Spelled out byte by byte, so the field's order does not hang on the struct's layout.
	const uint8 bytes[4] = {color.red, color.green, color.blue, color.alpha};
	const std::array<char, 7> text = ColorText(color);
	message->AddData("RGBColor", B_RGB_COLOR_TYPE, bytes, sizeof(bytes), true, 1);
	message->AddData("text/plain", B_MIME_TYPE, text.data(), text.size(), true, 1);
}

BBitmap* ColorDragImage(rgb_color color)
{
	const BRect rect(0, 0, 19, 19);
	BBitmap* image = new BBitmap(rect, B_RGB32, true, false);
	BView* view = new BView(rect, "", B_FOLLOW_NONE, B_WILL_DRAW);
	// The view can draw only while attached and with the bitmap locked; the bitmap owns it from
	// AddChild on.
	image->Lock();
	image->AddChild(view);
	view->SetHighColor(color);
	view->FillRect(view->Bounds(), B_SOLID_HIGH);
	image->Unlock();
	return image;
}

void DragColor(BView* source, rgb_color color)
{
	BMessage message(B_PASTE);
	BBitmap* image = ColorDragImage(color);
	AddColorFields(&message, color);
	// The image belongs to the drag from here on.
	source->DragMessage(&message, image, BPoint(9, 9), NULL);
}
