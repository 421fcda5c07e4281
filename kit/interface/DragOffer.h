#ifndef INTERFACE_DRAG_OFFER_H
#define INTERFACE_DRAG_OFFER_H

// Messages into offers and offers into messages: the one place where what the
// hosts carry meets what the program sends and receives, for drags, drops and
// the clipboard alike.

#include "host/Offer.h"

#include <GraphicsDefs.h>
#include <Point.h>
#include <String.h>

#include <memory>
#include <string>

class BMessage;

namespace kit {

// A drag's message, flattened whole for our own windows, and for other
// programs its "RGBColor" as application/x-color and its "text/plain" (or
// else the color as "#rrggbb") as text.
host::Offer OfferFromMessage(const BMessage& message);

// What a window receives for a drop: our own message back, a B_PASTE with
// "RGBColor" and/or "text/plain" from another program's data, or for files a
// B_SIMPLE_DATA with the "text/uri-list" as it came (B_MIME_TYPE); each with
// "_drop_point_" and "_drop_offset_" added. NULL when nothing in it is usable.
std::unique_ptr<BMessage> MessageFromDrop(const host::Offer& offer, BPoint where, BPoint offset);

// The clipboard's text in an answer, false when it holds none.
bool TextFromOffer(const host::Offer* offer, BString* text);

// application/x-color's eight bytes, and back: each channel rounds
// (v + 128) / 257; anything but eight bytes is refused.
std::string EncodeColor(rgb_color color);
bool DecodeColor(const std::string& bytes, rgb_color* color);

// "#rrggbb", lower case.
std::string TextFromColor(rgb_color color);

} // namespace kit

#endif
