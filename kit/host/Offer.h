#ifndef HOST_OFFER_H
#define HOST_OFFER_H

// What a drag, a drop or the clipboard carries across the boundary: data by
// MIME type, never a message. The kit makes offers and reads them
// (kit/interface/DragOffer.cpp); a host only maps the types to its wire.

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace host {

// R, G, B, A as four unsigned 16-bit values in the machine's byte order,
// each channel v as v * 257.
inline constexpr char kColorMimeType[] = "application/x-color";
// UTF-8. A host adds the other names its peers look for under the same text.
inline constexpr char kTextMimeType[] = "text/plain;charset=utf-8";
// Files, as file managers drop them: URIs, one a line.
inline constexpr char kUriListMimeType[] = "text/uri-list";

struct Offer
{
	struct Item
	{
		std::string type;
		std::string bytes;
	};

	std::vector<Item> items; // most wanted first
	// The kit's own message, flattened, for drops on our own windows; empty
	// when the data came from another program. Hosts pass it on unread.
	std::string message;

	void Add(std::string type, std::string bytes)
	{
		items.push_back(Item{std::move(type), std::move(bytes)});
	}

	// The bytes offered under `type`, NULL when it is not offered.
	const std::string* Find(const char* type) const
	{
		for (const Item& item : items) {
			if (item.type == type)
				return &item.bytes;
		}
		return nullptr;
	}
};

// Offers are made once and only read after, by any thread.
using SharedOffer = std::shared_ptr<const Offer>;

} // namespace host

#endif
