// Offers between the kit and the in-memory host: a view's drag out and back
// to a window, another program's data in, and the color's eight bytes.

#include "interface/DragOffer.h"
#include "KitFixture.h"

#include <AppDefs.h>
#include <TypeConstants.h>

#include <cstring>
#include <memory>
#include <string>

using kittest::KitFixture;

namespace {

// Sends drags through the in-memory host in both directions and tests the color encoding on its
// own. A view's DragMessage becomes an offer that LastDrag shows; Drop brings it back, and Inject
// plays an offer from another program. Accepted drops reach the window as B_PASTE, read after a
// Sync. PointOf starts from (-1, -1), which no expected position equals.
BPoint PointOf(const BMessage& message, const char* name)
{
	BPoint point(-1, -1);
	message.FindPoint(name, &point);
	return point;
}

// Builds the eight bytes independently of the encoder: four 16-bit channels, red first, in the
// machine's own byte order.
std::string Wire(uint16 r, uint16 g, uint16 b, uint16 a)
{
	const uint16 values[4] = {r, g, b, a};
	return std::string(reinterpret_cast<const char*>(values), sizeof values);
}

class DragOffer : public KitFixture
{
protected:
	// The last B_PASTE the window got, and how many came.
	size_t Pastes(BMessage* last)
	{
		std::vector<BMessage> pastes = win->Received(B_PASTE);
		if (!pastes.empty())
			*last = pastes.back();
		return pastes.size();
	}
};

TEST_F(DragOffer, CrossesTheHostBothWays)
{
	BView* source = new BView(BRect(0, 0, 49, 49), "source", B_FOLLOW_NONE, 0);
	InWindow([&] { win->AddChild(source); });
	// The pointer is placed before the drag starts, since the drop offset depends on it: (103,
	// 104) lies (3, 4) inside the dragged rectangle, whose corner is at (100, 100) on the screen.
	host::headless::SetPointer(BPoint(103, 104), B_PRIMARY_MOUSE_BUTTON);
	InWindow([&] {
		BMessage message(B_PASTE);
		const rgb_color color = {1, 2, 171, 255};
		message.AddData("RGBColor", B_RGB_COLOR_TYPE, &color, sizeof color);
		message.AddInt32("mine", 7);
		source->DragMessage(&message, BRect(0, 0, 9, 9));
	});

	// Out: the color and its text for other programs, the whole message for us.
	std::optional<host::headless::DragRecord> drag = host::headless::LastDrag();
	ASSERT_TRUE(drag.has_value());
	ASSERT_NE(drag->offer, nullptr);
	ASSERT_EQ(drag->offer->items.size(), 2u);
	EXPECT_EQ(drag->offer->items[0].type, host::kColorMimeType);
	// Each channel is multiplied by 257, so 1 becomes 257 and 255 becomes 0xffff.
	EXPECT_EQ(drag->offer->items[0].bytes, Wire(257, 514, 171 * 257, 0xffff));
	EXPECT_EQ(drag->offer->items[1].type, host::kTextMimeType);
	EXPECT_EQ(drag->offer->items[1].bytes, "#0102ab");

	// Back on one of our windows: our own message, with where it landed.
	ASSERT_TRUE(host::headless::Drop(BPoint(250, 200)));
	Sync();
	BMessage got;
	ASSERT_EQ(Pastes(&got), 1u);
	int32 mine = 0;
	// This field is in neither of the two offered items, so finding it shows that the original
	// message came back.
	EXPECT_EQ(got.FindInt32("mine", &mine), B_OK);
	EXPECT_EQ(mine, 7);
	EXPECT_EQ(PointOf(got, "_drop_point_"), BPoint(250, 200));
	EXPECT_EQ(PointOf(got, "_drop_offset_"), BPoint(3, 4));

	// In from another program: its data as a paste, or nothing when none is usable.
	struct Case
	{
		const char* name;
		std::string color; // empty: not offered
		const char* text;  // NULL: not offered
		bool pasted;
	};
	const Case cases[] = {
		{"color and text", Wire(0x8080, 0, 0xffff, 0xffff), "#80ff00", true},
		{"text alone", "", "hello", true},
		{"a short color alone", Wire(1, 2, 3, 4).substr(0, 6), NULL, false},
		{"nothing", "", NULL, false},
	};
	// Starts at 1 for the drop of our own message above.
	size_t pastes = 1;
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		auto offer = std::make_shared<host::Offer>();
		if (!c.color.empty())
			offer->Add(host::kColorMimeType, c.color);
		if (c.text != NULL)
			offer->Add(host::kTextMimeType, c.text);
		host::Event event;
		event.type = host::EventType::Drop;
		event.where = BPoint(300, 150);
		event.offer = offer;
		host::headless::Inject(win, event);
		Sync();
		// The increment sits inside the assertion and counts on its arguments being evaluated
		// once. A case without a paste must leave the total as it was.
		ASSERT_EQ(Pastes(&got), c.pasted ? ++pastes : pastes);
		if (!c.pasted)
			continue;
		EXPECT_EQ(PointOf(got, "_drop_point_"), BPoint(300, 150));
		// A drag from another program has no known grab point, so the offset is zero.
		EXPECT_EQ(PointOf(got, "_drop_offset_"), BPoint(0, 0));
		const void* data = NULL;
		ssize_t size = 0;
		const bool hasColor = got.FindData("RGBColor", B_RGB_COLOR_TYPE, &data, &size) == B_OK;
		EXPECT_EQ(hasColor, !c.color.empty());
		if (hasColor) {
			ASSERT_EQ(size, 4);
			// 0x8080 / 257 is 128, or 0x80. The bytes contain a zero, so they are compared by
			// length and not as a C string.
			EXPECT_EQ(std::memcmp(data, "\x80\x00\xff\xff", 4), 0);
		}
		ASSERT_EQ(got.FindData("text/plain", B_MIME_TYPE, &data, &size), B_OK);
		EXPECT_EQ(std::string(static_cast<const char*>(data), size_t(size)), c.text);
	}
}

TEST(DragOfferColor, EncodesEachChannelTimes257)
{
	EXPECT_EQ(kit::EncodeColor(rgb_color{255, 128, 0, 1}), Wire(0xffff, 0x8080, 0x0000, 0x0101));
}

TEST(DragOfferColor, DecodeRoundsToNearestAndRoundTrips)
{
	struct Case
	{
		uint16 in;
		// The pairs sit on both sides of a rounding step: 128 / 257 is just under a half and gives
		// 0, 129 just over and gives 1. Likewise 0xff7e gives 254 and 0xff7f gives 255.
		uint8 out;
	} cases[] = {{0, 0},		{128, 0},	   {129, 1},	  {0x8080, 128},
				 {0xfeff, 254}, {0xff7e, 254}, {0xff7f, 255}, {0xffff, 255}};
	for (const Case& c : cases) {
		rgb_color out;
		ASSERT_TRUE(kit::DecodeColor(Wire(c.in, 0, 0, 0xffff), &out));
		EXPECT_EQ(out.red, c.out) << "value " << c.in;
	}
	for (int v = 0; v < 256; v++) {
		// The channels follow different formulas, so mixing them up would show.
		rgb_color color = {uint8(v), uint8(255 - v), uint8(v / 2), uint8(v ^ 0x5a)};
		rgb_color back;
		ASSERT_TRUE(kit::DecodeColor(kit::EncodeColor(color), &back));
		EXPECT_TRUE(back == color) << "value " << v;
	}
}

TEST(DragOfferColor, DecodeRefusesAnyOtherSize)
{
	const std::string eight = Wire(1, 2, 3, 4);
	rgb_color out = {9, 9, 9, 9};
	// Doubling the eight bytes gives enough to cut the longer sizes from; 8, the one valid size,
	// is left out.
	for (size_t size : {0, 6, 7, 9, 16})
		EXPECT_FALSE(kit::DecodeColor((eight + eight).substr(0, size), &out)) << size;
	// A refused color leaves the caller's value untouched.
	EXPECT_TRUE(out == (rgb_color{9, 9, 9, 9}));
}

TEST(DragOfferColor, ColorTextIsLowerCaseHex)
{
	EXPECT_EQ(kit::TextFromColor(rgb_color{255, 128, 0, 255}), "#ff8000");
	// Small channels keep their leading zero, 10 as "0a", and alpha does not appear.
	EXPECT_EQ(kit::TextFromColor(rgb_color{10, 11, 171, 0}), "#0a0bab");
	EXPECT_EQ(kit::TextFromColor(rgb_color{255, 255, 255, 255}), "#ffffff");
	EXPECT_EQ(kit::TextFromColor(rgb_color{0, 0, 0, 255}), "#000000");
}

} // namespace
