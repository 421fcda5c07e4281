#ifndef GFX_PAINTER_SHAPES_H
#define GFX_PAINTER_SHAPES_H

// The integer geometry the painter's rasterizers share, at scale 1
// (Painter.cpp) and above it (PainterScaled.cpp).

#include "gfx/PixelBuffer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gfx::shapes {

__extension__ typedef __int128 int128;

template <typename Int> inline Int FloorDiv(Int a, Int b)
{
	Int q = a / b;
	if ((a % b != 0) && ((a < 0) != (b < 0)))
		q--;
	return q;
}

inline int32 ClampTo(int128 v, int32 low, int32 high)
{
	return int32(std::clamp<int128>(v, low, high));
}

struct Direction
{
	int64 x;
	int64 y; // upward, as angles count
};

// Fixed point with 16 fraction bits. lround rounds halves away from zero, so
// opposite angles give exactly opposite directions.
inline Direction DirectionOf(double degrees)
{
	double radians = std::fmod(degrees, 360.0) * (std::numbers::pi / 180.0);
	return {std::lround(std::cos(radians) * 65536.0), std::lround(std::sin(radians) * 65536.0)};
}

inline int64 Cross(Direction a, Direction b)
{
	return a.x * b.y - a.y * b.x;
}

inline int64 Dot(Direction a, Direction b)
{
	return a.x * b.x + a.y * b.y;
}

// The ellipse inscribed in the closed rectangle, one span per row. Works in
// doubled coordinates so the centre and the radii are whole numbers: a pixel
// is in when (2x - (L+R))^2 / (R-L+1)^2 + (2y - (T+B))^2 / (B-T+1)^2 <= 1.
class EllipseRows
{
public:
	EllipseRows(const IntRect& r)
		: fRect(r), fSumX(int64(r.left) + r.right), fSumY(int64(r.top) + r.bottom),
		  fWidth(int64(r.right) - r.left + 1), fHeight(int64(r.bottom) - r.top + 1),
		  fW2(int128(fWidth) * fWidth), fH2(int128(fHeight) * fHeight), fParity(fSumX & 1)
	{
	}

	// False when row y has no pixel of the ellipse. Rows are mostly asked in
	// order, so the search walks from the last row's half width: neighbouring
	// rows differ by a step or two.
	bool Span(int32 y, int32& left, int32& right)
	{
		if (y < fRect.top || y > fRect.bottom)
			return false;
		const int128 dy = 2 * int128(y) - fSumY;
		const int128 limit = fW2 * fH2 - dy * dy * fW2;
		// |2x - (L+R)| takes the parity of L+R; find the largest such value inside.
		auto inside = [&](int64 j) {
			const int128 dx = 2 * j + fParity;
			return dx * dx * fH2 <= limit;
		};
		if (!inside(0))
			return false;
		int64 j = fLastHalf;
		while (j > 0 && !inside(j))
			j--;
		while (inside(j + 1))
			j++;
		fLastHalf = j;
		const int64 half = 2 * j + fParity;
		left = int32((fSumX - half) / 2);
		right = int32((fSumX + half) / 2);
		return true;
	}

	// Doubled offset from the centre, y upward.
	Direction Offset(int32 x, int32 y) const
	{
		return {2 * int64(x) - fSumX, fSumY - 2 * int64(y)};
	}

private:
	IntRect fRect;
	int64 fSumX;
	int64 fSumY;
	int64 fWidth;
	int64 fHeight;
	int128 fW2;
	int128 fH2;
	int64 fParity;
	int64 fLastHalf = 0;
};

struct RowSpan
{
	int32 left = 0;
	int32 right = -1;

	static RowSpan Of(EllipseRows& rows, int32 y)
	{
		RowSpan span;
		if (!rows.Span(y, span.left, span.right))
			span = RowSpan();
		return span;
	}
};

// Which directions an arc covers, both ends included.
class ArcTest
{
public:
	ArcTest(float startAngle, float arcAngle)
	{
		double start = startAngle;
		double span = arcAngle;
		if (span < 0) {
			start += span;
			span = -span;
		}
		fWhole = span >= 360.0;
		fWide = span > 180.0;
		fStart = DirectionOf(start);
		fEnd = DirectionOf(start + span);
	}

	bool Covers(Direction v) const
	{
		if (fWhole)
			return true;
		if (fWide)
			return !(Cross(fEnd, v) > 0 && Cross(v, fStart) > 0);
		// The dot products keep the direction opposite a zero-length arc out.
		return Cross(fStart, v) >= 0 && Cross(v, fEnd) >= 0 &&
			   (Dot(fStart, v) >= 0 || Dot(fEnd, v) >= 0);
	}

private:
	bool fWhole;
	bool fWide;
	Direction fStart;
	Direction fEnd;
};

} // namespace gfx::shapes

#endif
