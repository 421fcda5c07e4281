// Messages into offers and back, for every host.

#include "interface/DragOffer.h"

#include <AppDefs.h>
#include <Message.h>
#include <TypeConstants.h>

#include <algorithm>
#include <cstring>

namespace kit {

namespace {

constexpr const char* kColorField = "RGBColor";
constexpr const char* kTextField = "text/plain";

// Copies the first four bytes and leaves the color untouched when the field is missing or shorter.
bool FindColor(const BMessage& message, rgb_color* color)
{
	const void* data = NULL;
	ssize_t size = 0;
	if (message.FindData(kColorField, B_RGB_COLOR_TYPE, &data, &size) != B_OK || size < 4)
		return false;
	std::memcpy(color, data, 4);
	return true;
}

// Empty data counts as no text, so OfferFromMessage() can fall back to the color's text.
bool FindText(const BMessage& message, std::string* text)
{
	const void* data = NULL;
	ssize_t size = 0;
	if (message.FindData(kTextField, B_MIME_TYPE, &data, &size) != B_OK || size <= 0)
		return false;
	text->assign(static_cast<const char*>(data), size_t(size));
	return true;
}

// A failure gives an empty string, which MessageFromDrop() takes to mean that the offer holds no
// message of our own.
std::string Flattened(const BMessage& message)
{
	std::string flat(size_t(std::max<ssize_t>(message.FlattenedSize(), 0)), '\0');
	if (message.Flatten(flat.data(), ssize_t(flat.size())) != B_OK)
		flat.clear();
	return flat;
}

std::unique_ptr<BMessage> Unflattened(const std::string& flat)
{
	auto message = std::make_unique<BMessage>();
	if (message->Unflatten(flat.data(), ssize_t(flat.size())) != B_OK)
		return NULL;
	return message;
}

// Files from a file manager: the list as it came, for the program to read.
std::unique_ptr<BMessage> FilesFrom(const std::string& list)
{
	auto message = std::make_unique<BMessage>(B_SIMPLE_DATA);
	message->AddData(host::kUriListMimeType, B_MIME_TYPE, list.data(), ssize_t(list.size()));
	return message;
}

// Another program's data as the platform pastes it.
std::unique_ptr<BMessage> PasteFrom(const host::Offer& offer)
{
	rgb_color color;
	const std::string* bytes = offer.Find(host::kColorMimeType);
	// DecodeColor() fills the color only when it succeeds, so the color may be read only when
	// hasColor is true.
	const bool hasColor = bytes != NULL && DecodeColor(*bytes, &color);
	const std::string* text = offer.Find(host::kTextMimeType);
	const std::string* files = offer.Find(host::kUriListMimeType);
	// A color wins over files, and files win over text: an offer with both a list and text becomes
	// the list alone.
	if (!hasColor && files != NULL)
		return FilesFrom(*files);
	if (!hasColor && text == NULL)
		return NULL;
	auto message = std::make_unique<BMessage>(B_PASTE);
	if (hasColor)
		message->AddData(kColorField, B_RGB_COLOR_TYPE, &color, 4);
	if (text != NULL)
		message->AddData(kTextField, B_MIME_TYPE, text->data(), ssize_t(text->size()));
	return message;
}

// Rounds to the nearest step and undoes EncodeColor() exactly: 65535 gives 65663 / 257 = 255, and
// 32767 gives 32895 / 257 = 127.
uint8 To8(uint16 value)
{
	return uint8((uint32(value) + 128) / 257);
}

} // namespace

host::Offer OfferFromMessage(const BMessage& message)
{
	host::Offer offer;
	offer.message = Flattened(message);
	rgb_color color;
	const bool hasColor = FindColor(message, &color);
	if (hasColor)
		offer.Add(host::kColorMimeType, EncodeColor(color));
	std::string text;
	// The message's own text wins; the color is written out only when there is none. A message
	// with just a color thus offers both forms.
	if (!FindText(message, &text) && hasColor)
		text = TextFromColor(color);
	if (!text.empty())
		offer.Add(host::kTextMimeType, std::move(text));
	return offer;
}

std::unique_ptr<BMessage> MessageFromDrop(const host::Offer& offer, BPoint where, BPoint offset)
{
	// A flattened message that cannot be read gives NULL; the offer's other data is not tried in
	// its place.
	std::unique_ptr<BMessage> message =
		offer.message.empty() ? PasteFrom(offer) : Unflattened(offer.message);
	if (message == NULL)
		return NULL;
	message->AddPoint("_drop_point_", where);
	message->AddPoint("_drop_offset_", offset);
	return message;
}

// When it returns false, the caller's text is left as it was.
bool TextFromOffer(const host::Offer* offer, BString* text)
{
	const std::string* bytes = offer != NULL ? offer->Find(host::kTextMimeType) : NULL;
	if (bytes == NULL)
		return false;
	text->SetTo(bytes->data(), int32(bytes->size()));
	return true;
}

std::string EncodeColor(rgb_color color)
{
	// Multiplying by 257 repeats the byte in both halves, so 0xab becomes 0xabab and 255 becomes
	// 65535. The values are in the machine's byte order, as DecodeColor() reads them.
	const uint16 values[4] = {uint16(color.red * 257), uint16(color.green * 257),
							  uint16(color.blue * 257), uint16(color.alpha * 257)};
	return std::string(reinterpret_cast<const char*>(values), sizeof values);
}

bool DecodeColor(const std::string& bytes, rgb_color* color)
{
	uint16 values[4];
	if (bytes.size() != sizeof values)
		return false;
	std::memcpy(values, bytes.data(), sizeof values);
	*color = rgb_color{To8(values[0]), To8(values[1]), To8(values[2]), To8(values[3])};
	return true;
}

// Alpha is left out: 176, 196, 230 gives "#b0c4e6" at any opacity.
std::string TextFromColor(rgb_color color)
{
	static const char kDigits[] = "0123456789abcdef";
	std::string text = "#";
	for (uint8 channel : {color.red, color.green, color.blue}) {
		text += kDigits[channel >> 4];
		text += kDigits[channel & 0xf];
	}
	return text;
}

} // namespace kit
