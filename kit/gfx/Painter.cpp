// Software rasterizer shared by every host.
// Implements: lines, rectangles, triangles, ellipses and elliptic arcs in copy
// mode at pen size 1, text through the font module, picture copies.
// Lacks: patterns other than solid, other drawing modes, wider pens.
#include "gfx/Painter.h"

#include "gfx/Coordinates.h"

#include "gfx/Font.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <vector>

namespace gfx {

namespace {

__extension__ typedef __int128 int128;

int32 Round(float v)
{
	return RoundToInt(v);
}

int64 FloorDiv(int64 a, int64 b)
{
	int64 q = a / b;
	if ((a % b != 0) && ((a < 0) != (b < 0)))
		q--;
	return q;
}

struct Direction
{
	int64 x;
	int64 y; // upward, as angles count
};

// Fixed point with 16 fraction bits. lround rounds halves away from zero, so
// opposite angles give exactly opposite directions.
Direction DirectionOf(double degrees)
{
	double radians = std::fmod(degrees, 360.0) * (std::numbers::pi / 180.0);
	return {std::lround(std::cos(radians) * 65536.0), std::lround(std::sin(radians) * 65536.0)};
}

int64 Cross(Direction a, Direction b)
{
	return a.x * b.y - a.y * b.x;
}

int64 Dot(Direction a, Direction b)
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
		  fWidth(int64(r.right) - r.left + 1), fHeight(int64(r.bottom) - r.top + 1)
	{
	}

	// False when row y has no pixel of the ellipse.
	bool Span(int32 y, int32& left, int32& right) const
	{
		if (y < fRect.top || y > fRect.bottom)
			return false;
		int128 dy = 2 * int128(y) - fSumY;
		int128 w2 = int128(fWidth) * fWidth;
		int128 h2 = int128(fHeight) * fHeight;
		int128 limit = w2 * h2 - dy * dy * w2;
		// |2x - (L+R)| takes the parity of L+R; find the largest such value inside.
		int64 parity = fSumX & 1;
		auto inside = [&](int64 j) {
			int128 dx = 2 * j + parity;
			return dx * dx * h2 <= limit;
		};
		if (!inside(0))
			return false;
		int64 lo = 0;
		int64 hi = fWidth / 2 + 1;
		while (lo < hi) {
			int64 mid = lo + (hi - lo + 1) / 2;
			if (inside(mid))
				lo = mid;
			else
				hi = mid - 1;
		}
		int64 half = 2 * lo + parity;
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
};

struct RowSpan
{
	int32 left = 0;
	int32 right = -1;

	static RowSpan Of(const EllipseRows& rows, int32 y)
	{
		RowSpan span;
		if (!rows.Span(y, span.left, span.right))
			span = RowSpan();
		return span;
	}
	bool Contains(int32 x) const { return x >= left && x <= right; }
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

} // namespace

Painter::Painter(PixelBuffer& buffer, IntRect clip, int32 originX, int32 originY)
	: fBuffer(buffer), fClip(clip.Intersect(buffer.Bounds())), fOriginX(originX), fOriginY(originY),
	  fColor(PixelBuffer::Pack({0, 0, 0, 255}))
{
}

void Painter::SetColor(rgb_color color)
{
	fColor = PixelBuffer::Pack(color);
}

rgb_color Painter::Color() const
{
	return PixelBuffer::Unpack(fColor);
}

void Painter::Plot(int32 x, int32 y)
{
	if (fClip.Contains(x, y))
		fBuffer.Row(y)[x] = fColor;
}

void Painter::Span(int32 y, int32 x0, int32 x1)
{
	if (y < fClip.top || y > fClip.bottom)
		return;
	x0 = std::max(x0, fClip.left);
	x1 = std::min(x1, fClip.right);
	if (x0 > x1)
		return;
	uint32* row = fBuffer.Row(y);
	std::fill(row + x0, row + x1 + 1, fColor);
}

void Painter::Column(int32 x, int32 y0, int32 y1)
{
	if (x < fClip.left || x > fClip.right)
		return;
	y0 = std::max(y0, fClip.top);
	y1 = std::min(y1, fClip.bottom);
	for (int32 y = y0; y <= y1; y++)
		fBuffer.Row(y)[x] = fColor;
}

void Painter::StrokeLine(BPoint start, BPoint end)
{
	int32 x0 = Round(start.x) + fOriginX;
	int32 y0 = Round(start.y) + fOriginY;
	int32 x1 = Round(end.x) + fOriginX;
	int32 y1 = Round(end.y) + fOriginY;
	if (y0 == y1) {
		Span(y0, std::min(x0, x1), std::max(x0, x1));
		return;
	}
	// Gradients are drawn column by column: spare them the stepping below.
	if (x0 == x1) {
		Column(x0, std::min(y0, y1), std::max(y0, y1));
		return;
	}
	bool xMajor = std::abs(int64(x1) - x0) >= std::abs(int64(y1) - y0);
	// Always walk in the same direction, so a line and its reverse cover the
	// same pixels.
	if ((xMajor && x1 < x0) || (!xMajor && y1 < y0)) {
		std::swap(x0, x1);
		std::swap(y0, y1);
	}
	int64 major = xMajor ? int64(x1) - x0 : int64(y1) - y0;
	int64 minor = xMajor ? int64(y1) - y0 : int64(x1) - x0;
	int32 first = xMajor ? x0 : y0;
	int32 clipLow = xMajor ? fClip.left : fClip.top;
	int32 clipHigh = xMajor ? fClip.right : fClip.bottom;
	int64 from = std::max<int64>(0, int64(clipLow) - first);
	int64 to = std::min<int64>(major, int64(clipHigh) - first);
	for (int64 i = from; i <= to; i++) {
		// The nearest pixel to the exact line; halves round toward +minor.
		int32 offset = int32(FloorDiv(2 * i * minor + major, 2 * major));
		if (xMajor)
			Plot(int32(x0 + i), y0 + offset);
		else
			Plot(x0 + offset, int32(y0 + i));
	}
}

void Painter::StrokeRect(BRect rect)
{
	if (!rect.IsValid())
		return;
	StrokeLine(rect.LeftTop(), rect.RightTop());
	StrokeLine(rect.RightTop(), rect.RightBottom());
	StrokeLine(rect.RightBottom(), rect.LeftBottom());
	StrokeLine(rect.LeftBottom(), rect.LeftTop());
}

void Painter::FillRect(BRect rect)
{
	if (!rect.IsValid())
		return;
	int32 left = Round(rect.left) + fOriginX;
	int32 right = Round(rect.right) + fOriginX;
	int32 top = std::max(Round(rect.top) + fOriginY, fClip.top);
	int32 bottom = std::min(Round(rect.bottom) + fOriginY, fClip.bottom);
	for (int32 y = top; y <= bottom; y++)
		Span(y, left, right);
}

void Painter::FillTriangle(BPoint p1, BPoint p2, BPoint p3)
{
	const int64 xs[3] = {Round(p1.x) + fOriginX, Round(p2.x) + fOriginX, Round(p3.x) + fOriginX};
	const int64 ys[3] = {Round(p1.y) + fOriginY, Round(p2.y) + fOriginY, Round(p3.y) + fOriginY};
	IntRect box = {int32(std::min({xs[0], xs[1], xs[2]})), int32(std::min({ys[0], ys[1], ys[2]})),
				   int32(std::max({xs[0], xs[1], xs[2]})), int32(std::max({ys[0], ys[1], ys[2]}))};
	box = box.Intersect(fClip);
	// Edge functions; a centre is in when all three agree in sign or are zero,
	// which also keeps a flat triangle as the pixels on its segment.
	auto edge = [&](int a, int b, int64 x, int64 y) {
		return (xs[b] - xs[a]) * (y - ys[a]) - (ys[b] - ys[a]) * (x - xs[a]);
	};
	for (int32 y = box.top; y <= box.bottom; y++) {
		for (int32 x = box.left; x <= box.right; x++) {
			int64 e0 = edge(0, 1, x, y);
			int64 e1 = edge(1, 2, x, y);
			int64 e2 = edge(2, 0, x, y);
			if ((e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0))
				fBuffer.Row(y)[x] = fColor;
		}
	}
}

namespace {

IntRect Rounded(BRect rect, int32 originX, int32 originY)
{
	return {Round(rect.left) + originX, Round(rect.top) + originY, Round(rect.right) + originX,
			Round(rect.bottom) + originY};
}

} // namespace

void Painter::FillEllipse(BRect rect)
{
	if (!rect.IsValid())
		return;
	IntRect r = Rounded(rect, fOriginX, fOriginY);
	EllipseRows rows(r);
	int32 top = std::max(r.top, fClip.top);
	int32 bottom = std::min(r.bottom, fClip.bottom);
	for (int32 y = top; y <= bottom; y++) {
		int32 left;
		int32 right;
		if (rows.Span(y, left, right))
			Span(y, left, right);
	}
}

void Painter::StrokeEllipse(BRect rect)
{
	StrokeArc(rect, 0, 360);
}

void Painter::StrokeArc(BRect rect, float startAngle, float arcAngle)
{
	if (!rect.IsValid() || !std::isfinite(startAngle) || !std::isfinite(arcAngle))
		return;
	IntRect r = Rounded(rect, fOriginX, fOriginY);
	EllipseRows rows(r);
	ArcTest arc(startAngle, arcAngle);
	int32 top = std::max(r.top, fClip.top);
	int32 bottom = std::min(r.bottom, fClip.bottom);
	if (top > bottom)
		return;
	RowSpan above = RowSpan::Of(rows, top - 1);
	RowSpan here = RowSpan::Of(rows, top);
	for (int32 y = top; y <= bottom; y++) {
		RowSpan below = RowSpan::Of(rows, y + 1);
		// On the outline: one of the four neighbours lies outside. The pixels
		// whose neighbours are all inside form one run between two edge runs.
		int32 innerLeft = std::max({here.left + 1, above.left, below.left});
		int32 innerRight = std::min({here.right - 1, above.right, below.right});
		if (innerLeft > innerRight)
			innerLeft = innerRight = here.right + 1;
		const RowSpan edges[2] = {{here.left, innerLeft - 1}, {innerRight + 1, here.right}};
		for (const RowSpan& edge : edges) {
			int32 to = std::min(edge.right, fClip.right);
			for (int32 x = std::max(edge.left, fClip.left); x <= to; x++) {
				if (arc.Covers(rows.Offset(x, y)))
					fBuffer.Row(y)[x] = fColor;
			}
		}
		above = here;
		here = below;
	}
}

void Painter::DrawString(const char* text, int32 length, BPoint baseline, float size)
{
	if (text == nullptr)
		return;
	if (length < 0)
		length = int32(std::strlen(text));
	font::Draw(fBuffer, fClip, Round(baseline.x) + fOriginX, Round(baseline.y) + fOriginY, text,
			   length, size, Color());
}

void Painter::DrawPixels(const PixelBuffer& source, BPoint where)
{
	int32 left = Round(where.x) + fOriginX;
	int32 top = Round(where.y) + fOriginY;
	IntRect target = IntRect{left, top, left + source.Width() - 1, top + source.Height() - 1};
	target = target.Intersect(fClip);
	for (int32 y = target.top; y <= target.bottom; y++) {
		const uint32* from = source.Row(y - top) + (target.left - left);
		uint32* to = fBuffer.Row(y) + target.left;
		for (int32 x = 0; x < target.Width(); x++)
			to[x] = from[x] | 0xff000000u;
	}
}

} // namespace gfx
