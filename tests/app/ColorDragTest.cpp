/*
 * Checks what a color drag carries, first on the bare helpers and then through a real press in a
 * window. AddColorFields and ColorDragImage are tested alone against the payload table. The
 * fixture test then sets a widget's color, injects a press, reads back the drag the host recorded,
 * and unflattens its message to find the same fields and image. Each round there ends with a drop,
 * so the next press starts from an idle pointer.
 */
#include "ColorDrag.h"

#include "ColorView.h"
#include "ColorWell.h"
#include "WidgetFixture.h"

#include <AppDefs.h>
#include <Bitmap.h>
#include <Message.h>
#include <gfx/PixelBuffer.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The text is the color as '#' and six lowercase hex digits; alpha has no place in it.
struct PayloadCase
{
	rgb_color color;
	const char* text;
};

// Channels below 16 need a leading zero: 10, 11, 171 gives 0a, 0b, ab. That row also has alpha 0,
// which must not alter the text.
const PayloadCase kPayloads[] = {
	{{255, 128, 0, 255}, "#ff8000"},
	{{10, 11, 171, 0}, "#0a0bab"},
	{{255, 255, 255, 255}, "#ffffff"},
	{{0, 0, 0, 255}, "#000000"},
};

} // namespace

TEST(ColorDrag, MessageCarriesTheRawColorAndSevenBytesOfText)
{
	for (const PayloadCase& c : kPayloads) {
		SCOPED_TRACE(c.text);
		BMessage message(B_PASTE);
		AddColorFields(&message, c.color);

		const void* data = NULL;
		ssize_t size = 0;
		ASSERT_EQ(message.FindData("RGBColor", B_RGB_COLOR_TYPE, &data, &size), B_OK);
		ASSERT_EQ(size, 4);
		const uint8* bytes = static_cast<const uint8*>(data);
		EXPECT_EQ(bytes[0], c.color.red);
		EXPECT_EQ(bytes[1], c.color.green);
		EXPECT_EQ(bytes[2], c.color.blue);
		EXPECT_EQ(bytes[3], c.color.alpha);

		ASSERT_EQ(message.FindData("text/plain", B_MIME_TYPE, &data, &size), B_OK);
		// '#' plus six digits, with no terminating null counted or stored, so the string below is
		// built with an explicit length.
		ASSERT_EQ(size, 7);
		EXPECT_EQ(std::string(static_cast<const char*>(data), 7), c.text);
		EXPECT_EQ(std::memchr(data, 0, 7), nullptr);

		// Exactly these two names: an extra field would travel with every drag.
		EXPECT_EQ(message.CountNames(B_ANY_TYPE), 2);
	}
}

TEST(ColorDrag, ImageIsTwentySquarePixelsOfTheColor)
{
	BBitmap* image = ColorDragImage({10, 11, 171, 0});
	// BRect edges are inclusive, so 0 to 19 is 20 pixels.
	EXPECT_EQ(image->Bounds(), BRect(0, 0, 19, 19));
	EXPECT_EQ(image->ColorSpace(), B_RGB32);
	const gfx::PixelBuffer& pixels = image->Pixels();
	ASSERT_EQ(pixels.Width(), 20);
	ASSERT_EQ(pixels.Height(), 20);
	for (int32 y = 0; y < 20; y++) {
		for (int32 x = 0; x < 20; x++) {
			const rgb_color p = pixels.At(x, y);
			ASSERT_TRUE(p.red == 10 && p.green == 11 && p.blue == 171) << x << ", " << y;
		}
	}
	// ColorDragImage hands the bitmap over to its caller.
	delete image;
}

// A press of any button on the preview or a well starts the drag at once,
// with the widget's color as it is at the press and the image's (9, 9) under
// the pointer.
using ColorDragStart = WidgetFixture;

TEST_F(ColorDragStart, AnyPressOnThePreviewOrAWellDragsItsColor)
{
	ColorView* preview = nullptr;
	ColorWell* well = nullptr;
	InWindow([&] {
		preview = new ColorView(BRect(10, 10, 80, 80));
		well = new ColorWell(BRect(100, 10, 120, 30));
		well->SetViewColor(B_TRANSPARENT_COLOR);
		background->AddChild(preview);
		background->AddChild(well);
	});
	struct Case
	{
		bool fromWell;
		uint32 buttons;
		PayloadCase payload;
	};
	const Case cases[] = {
		{true, B_PRIMARY_MOUSE_BUTTON, kPayloads[0]},
		{true, B_SECONDARY_MOUSE_BUTTON, kPayloads[1]},
		{false, B_TERTIARY_MOUSE_BUTTON, kPayloads[2]},
		{false, B_PRIMARY_MOUSE_BUTTON, {{0, 0, 0, 128}, "#000000"}},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(std::string(c.payload.text) +
					 (c.fromWell ? " from the well" : " from the preview"));
		// The two widget pointers have no common type for ?: to settle on, so one side is cast to
		// BView*.
		BView* source = c.fromWell ? static_cast<BView*>(well) : preview;
		InWindow([&] {
			if (c.fromWell)
				well->SetColor(c.payload.color);
			else
				preview->SetViewColor(c.payload.color);
		});
		// The press is at (5, 6) in the widget, yet the offset expected below stays (9, 9): it
		// belongs to the image and does not depend on where the press lands.
		host::headless::Inject(host::headless::MouseDown(OnScreen(source, 5, 6), c.buttons));
		Sync();
		const std::optional<host::headless::DragRecord> drag = host::headless::LastDrag();
		ASSERT_TRUE(drag.has_value());
		// No button release has been injected, so the drag must still be under way.
		EXPECT_FALSE(drag->dropped);
		EXPECT_EQ(drag->offset, BPoint(9, 9));
		ASSERT_NE(drag->offer, nullptr);
		BMessage message;
		const std::string& flat = drag->offer->message;
		ASSERT_EQ(message.Unflatten(flat.data(), ssize_t(flat.size())), B_OK);
		EXPECT_EQ(message.what, uint32(B_PASTE));

		const void* data = NULL;
		ssize_t size = 0;
		ASSERT_EQ(message.FindData("RGBColor", B_RGB_COLOR_TYPE, &data, &size), B_OK);
		ASSERT_EQ(size, 4);
		// Compares all four bytes, alpha included: the last case must carry 128 here while its
		// text is still #000000.
		EXPECT_EQ(std::memcmp(data, &c.payload.color, 4), 0);
		ASSERT_EQ(message.FindData("text/plain", B_MIME_TYPE, &data, &size), B_OK);
		EXPECT_EQ(std::string(static_cast<const char*>(data), size_t(size)), c.payload.text);

		ASSERT_EQ(drag->image.Width(), 20);
		ASSERT_EQ(drag->image.Height(), 20);
		EXPECT_EQ(drag->image.At(0, 0), SameRgbAs{c.payload.color});
		EXPECT_EQ(drag->image.At(19, 19), SameRgbAs{c.payload.color});

		// Let go somewhere empty; the plain test window ignores the drop.
		host::headless::Drop(OnScreen(background, 300, 80));
		Sync();
	}
}
