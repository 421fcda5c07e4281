/*
 * Pairs closed integer rectangles with a pixel store whose Bounds() is one of them. Rows lie end
 * to end in one vector without padding, so adding Width() to a pixel pointer moves down one row.
 * Row, At and Set check no range, so coordinates must be cut to Bounds() first.
 */
#ifndef GFX_PIXEL_BUFFER_H
#define GFX_PIXEL_BUFFER_H

#include <GraphicsDefs.h>

#include <algorithm>
#include <vector>

namespace gfx {

// A rectangle of whole pixels, both edges included.
struct IntRect
{
	int32 left;
	int32 top;
	int32 right;
	int32 bottom;

	bool IsEmpty() const { return left > right || top > bottom; }
	int32 Width() const { return right - left + 1; }
	int32 Height() const { return bottom - top + 1; }
	bool Contains(int32 x, int32 y) const
	{
		return x >= left && x <= right && y >= top && y <= bottom;
	}
	// Disjoint inputs give crossed edges: columns 0..3 and 6..9 give left 6, right 3, Width() -2.
	// Test IsEmpty() before using the size.
	IntRect Intersect(const IntRect& o) const
	{
		return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
				std::min(bottom, o.bottom)};
	}
	IntRect Union(const IntRect& o) const
	{
		// An empty rectangle still has edges, which would stretch the result if they entered the
		// min and max.
		if (IsEmpty())
			return o;
		if (o.IsEmpty())
			return *this;
		return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right),
				std::max(bottom, o.bottom)};
	}
	bool operator==(const IntRect& o) const
	{
		return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
	}
};

// 32-bit pixels, 0xAARRGGBB with alpha always 0xff, rows top to bottom.
class PixelBuffer
{
public:
	PixelBuffer() : fWidth(0), fHeight(0) {}
	PixelBuffer(int32 width, int32 height, rgb_color fill = {0, 0, 0, 255})
	{
		Resize(width, height, fill);
	}

	void Resize(int32 width, int32 height, rgb_color fill = {0, 0, 0, 255})
	{
		fWidth = std::max<int32>(width, 0);
		fHeight = std::max<int32>(height, 0);
		// Overwrites every pixel, even at an unchanged size; pointers taken earlier from Row() or
		// Data() may dangle.
		fPixels.assign(size_t(fWidth) * size_t(fHeight), Pack(fill));
	}

	int32 Width() const { return fWidth; }
	int32 Height() const { return fHeight; }
	IntRect Bounds() const { return {0, 0, fWidth - 1, fHeight - 1}; }
	uint32* Row(int32 y) { return fPixels.data() + size_t(y) * size_t(fWidth); }
	const uint32* Row(int32 y) const { return fPixels.data() + size_t(y) * size_t(fWidth); }
	uint32* Data() { return fPixels.data(); }
	const uint32* Data() const { return fPixels.data(); }
	int32 BytesPerRow() const { return fWidth * 4; }

	rgb_color At(int32 x, int32 y) const { return Unpack(Row(y)[x]); }
	void Set(int32 x, int32 y, rgb_color c) { Row(y)[x] = Pack(c); }

	// The alpha of c is dropped: red 0x12, green 0x34, blue 0x56 pack to 0xff123456.
	static uint32 Pack(rgb_color c)
	{
		return 0xff000000u | uint32(c.red) << 16 | uint32(c.green) << 8 | uint32(c.blue);
	}
	static rgb_color Unpack(uint32 p)
	{
		return rgb_color{uint8(p >> 16), uint8(p >> 8), uint8(p), 255};
	}

private:
	int32 fWidth;
	int32 fHeight;
	std::vector<uint32> fPixels;
};

} // namespace gfx

#endif
