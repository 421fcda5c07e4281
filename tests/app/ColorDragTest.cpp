#include "ColorDrag.h"

#include <AppDefs.h>
#include <Bitmap.h>
#include <Message.h>
#include <gfx/PixelBuffer.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct PayloadCase
{
	rgb_color color;
	const char* text;
};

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
		ASSERT_EQ(size, 7);
		EXPECT_EQ(std::string(static_cast<const char*>(data), 7), c.text);
		EXPECT_EQ(std::memchr(data, 0, 7), nullptr);

		EXPECT_EQ(message.CountNames(B_ANY_TYPE), 2);
	}
}

TEST(ColorDrag, ImageIsTwentySquarePixelsOfTheColor)
{
	BBitmap* image = ColorDragImage({10, 11, 171, 0});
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
	delete image;
}
