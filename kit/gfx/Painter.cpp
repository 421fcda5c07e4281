// Software rasterizer shared by every host.
// Implements: lines, rectangles, triangles, ellipses and elliptic arcs in copy
// mode at pen size 1, text through the font module, picture copies, all of
// them at a whole device scale too.
// Lacks: patterns other than solid, other drawing modes, wider pens,
// fractional scales.
#include "gfx/Painter.h"

#include "gfx/Coordinates.h"

#include "gfx/Font.h"
#include "support/KitAssert.h"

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

template <typename Int> Int FloorDiv(Int a, Int b)
{
	Int q = a / b;
	if ((a % b != 0) && ((a < 0) != (b < 0)))
		q--;
	return q;
}

int32 ClampTo(int128 v, int32 low, int32 high)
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

} // namespace

Painter::Painter(PixelBuffer& buffer, IntRect clip, int32 originX, int32 originY, int32 scale)
	: fBuffer(buffer), fOriginX(originX), fOriginY(originY), fScale(std::max<int32>(scale, 1)),
	  fColor(PixelBuffer::Pack({0, 0, 0, 255}))
{
	// Callers cut their areas and skip the empty ones; a negative size means a
	// sum went wrong on the way.
	KIT_ASSERT(clip.Width() >= 0 && clip.Height() >= 0 && "a clip of negative size");
	// Painters are made for every stroke: no divisions at the usual scale.
	const IntRect units =
		fScale == 1 ? buffer.Bounds()
					: IntRect{0, 0, buffer.Width() / fScale - 1, buffer.Height() / fScale - 1};
	fClip = clip.Intersect(units);
	fDeviceClip = Blocks(fClip);
}

namespace {

template <int32 Width> void FillRows(uint32* row, size_t stride, int32 rows, uint32 color)
{
	for (int32 y = 0; y < rows; y++, row += stride) {
		for (int32 x = 0; x < Width; x++)
			row[x] = color;
	}
}

} // namespace

IntRect Painter::Blocks(IntRect units) const
{
	return {units.left * fScale, units.top * fScale, (units.right + 1) * fScale - 1,
			(units.bottom + 1) * fScale - 1};
}

void Painter::FillDevice(IntRect device)
{
	device = device.Intersect(fDeviceClip);
	if (device.IsEmpty())
		return;
	const int32 width = device.Width();
	uint32* row = fBuffer.Row(device.top) + device.left;
	const size_t stride = size_t(fBuffer.Width());
	// Gradients come as columns a block wide, a few stores a row: with the
	// width known to the compiler, a row costs those stores and no loop.
	using Fill = void (*)(uint32*, size_t, int32, uint32);
	static constexpr Fill kNarrow[] = {FillRows<1>, FillRows<2>, FillRows<3>, FillRows<4>};
	if (width <= 4) {
		kNarrow[width - 1](row, stride, device.Height(), fColor);
		return;
	}
	const uint32 color = fColor;
	for (int32 y = device.top; y <= device.bottom; y++, row += stride)
		std::fill(row, row + width, color);
}

void Painter::DeviceSpan(int32 y, int32 x0, int32 x1)
{
	FillDevice({x0, y, x1, y});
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
	if (!fClip.Contains(x, y))
		return;
	if (fScale != 1) {
		FillDevice(Blocks({x, y, x, y}));
		return;
	}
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
	if (fScale != 1) {
		FillDevice(Blocks({x0, y, x1, y}));
		return;
	}
	uint32* row = fBuffer.Row(y);
	std::fill(row + x0, row + x1 + 1, fColor);
}

void Painter::Column(int32 x, int32 y0, int32 y1)
{
	if (x < fClip.left || x > fClip.right)
		return;
	y0 = std::max(y0, fClip.top);
	y1 = std::min(y1, fClip.bottom);
	if (fScale != 1) {
		if (y0 <= y1)
			FillDevice(Blocks({x, y0, x, y1}));
		return;
	}
	if (y0 > y1)
		return;
	// Locals and a stepped pointer: through members, every store would make
	// the compiler reread the color and the buffer.
	const uint32 color = fColor;
	const size_t stride = size_t(fBuffer.Width());
	uint32* pixel = fBuffer.Row(y0) + x;
	for (int32 y = y0; y <= y1; y++, pixel += stride)
		*pixel = color;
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
	if (fScale != 1) {
		StrokeSlantedScaled(x0, y0, x1, y1);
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
	if (fScale != 1) {
		IntRect units = IntRect{left, top, right, bottom}.Intersect(fClip);
		if (!units.IsEmpty())
			FillDevice(Blocks(units));
		return;
	}
	for (int32 y = top; y <= bottom; y++)
		Span(y, left, right);
}

void Painter::FillTriangle(BPoint p1, BPoint p2, BPoint p3)
{
	const int64 xs[3] = {Round(p1.x) + fOriginX, Round(p2.x) + fOriginX, Round(p3.x) + fOriginX};
	const int64 ys[3] = {Round(p1.y) + fOriginY, Round(p2.y) + fOriginY, Round(p3.y) + fOriginY};
	if (fScale != 1) {
		FillTriangleScaled(xs, ys);
		return;
	}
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
	if (fScale != 1) {
		FillEllipseScaled(r);
		return;
	}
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
	if (fScale != 1) {
		StrokeArcScaled(r, startAngle, arcAngle);
		return;
	}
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
	const int32 x = Round(baseline.x) + fOriginX;
	const int32 y = Round(baseline.y) + fOriginY;
	if (fScale == 1) {
		font::Draw(fBuffer, fDeviceClip, x, y, text, length, size, Color());
		return;
	}
	// The baseline is the top edge of its row, so it scales like one. Only
	// the outline face knows whether it can draw the size (it may find
	// FreeType missing just now); the bitmap font is drawn in blocks.
	if (!font::DrawOutlined(fBuffer, fDeviceClip, x * fScale, y * fScale, text, length,
							size * float(fScale), Color()))
		DrawBitmapTextScaled(text, length, x, y, size);
}

void Painter::DrawPixels(const PixelBuffer& source, BPoint where)
{
	int32 left = Round(where.x) + fOriginX;
	int32 top = Round(where.y) + fOriginY;
	if (fScale != 1) {
		DrawPixelsScaled(source, left, top);
		return;
	}
	IntRect target = IntRect{left, top, left + source.Width() - 1, top + source.Height() - 1};
	target = target.Intersect(fClip);
	for (int32 y = target.top; y <= target.bottom; y++) {
		const uint32* from = source.Row(y - top) + (target.left - left);
		uint32* to = fBuffer.Row(y) + target.left;
		for (int32 x = 0; x < target.Width(); x++)
			to[x] = from[x] | 0xff000000u;
	}
}

// At a scale above 1. Device pixels are named by doubled coordinates, so
// that a pixel's centre and a block's centre are whole numbers: device pixel
// i has its centre at 2 i, and the block of pixel x at 2 x N + N - 1. A shape
// at scale 1 covers the pixels whose centres it holds; here it first grows by
// a block less one device pixel (half of it, N - 1 doubled, each way), which
// turns a pixel into its block and leaves slanted edges smooth.

namespace {

int64 BlockCentre(int64 unit, int64 scale)
{
	return 2 * unit * scale + scale - 1;
}

} // namespace

void Painter::StrokeSlantedScaled(int32 x0, int32 y0, int32 x1, int32 y1)
{
	const int64 n = fScale;
	const int64 grow = n - 1;
	const bool xMajor = std::abs(int64(x1) - x0) >= std::abs(int64(y1) - y0);
	// u runs along the major axis, v across it.
	int64 ua = xMajor ? x0 : y0;
	int64 va = xMajor ? y0 : x0;
	int64 ub = xMajor ? x1 : y1;
	int64 vb = xMajor ? y1 : x1;
	if (ua > ub) {
		std::swap(ua, ub);
		std::swap(va, vb);
	}
	const int64 uStart = BlockCentre(ua, n);
	const int64 uEnd = BlockCentre(ub, n);
	const int64 vStart = BlockCentre(va, n);
	const int64 du = uEnd - uStart;
	const int64 dv = BlockCentre(vb, n) - vStart;
	const int32 clipLow = xMajor ? fDeviceClip.left : fDeviceClip.top;
	const int32 clipHigh = xMajor ? fDeviceClip.right : fDeviceClip.bottom;
	const int32 acrossLow = xMajor ? fDeviceClip.top : fDeviceClip.left;
	const int32 acrossHigh = xMajor ? fDeviceClip.bottom : fDeviceClip.right;
	const int64 from = std::max<int64>(ua * n, clipLow);
	const int64 to = std::min<int64>(ub * n + n - 1, clipHigh);
	for (int64 i = from; i <= to; i++) {
		// The part of the line within the grown pixel's reach, as v times du.
		const int64 near = std::max(2 * i - grow, uStart);
		const int64 far = std::min(2 * i + grow, uEnd);
		const int128 vNear = int128(vStart) * du + int128(near - uStart) * dv;
		const int128 vFar = int128(vStart) * du + int128(far - uStart) * dv;
		const int128 reach = int128(1 + grow) * du;
		// Centres within half a pixel past the grown line; halves round
		// toward larger v, as the scale-1 line does.
		const int128 first = FloorDiv<int128>(std::min(vNear, vFar) - reach, 2 * du) + 1;
		const int128 last = FloorDiv<int128>(std::max(vNear, vFar) + reach, 2 * du);
		const int32 a = ClampTo(first, acrossLow, acrossHigh + 1);
		const int32 b = ClampTo(last, acrossLow - 1, acrossHigh);
		if (xMajor)
			FillDevice({int32(i), a, int32(i), b});
		else
			FillDevice({a, int32(i), b, int32(i)});
	}
}

void Painter::FillTriangleScaled(const int64 xs[3], const int64 ys[3])
{
	const int64 n = fScale;
	const int64 grow = n - 1;
	IntRect units = {int32(std::min({xs[0], xs[1], xs[2]})), int32(std::min({ys[0], ys[1], ys[2]})),
					 int32(std::max({xs[0], xs[1], xs[2]})),
					 int32(std::max({ys[0], ys[1], ys[2]}))};
	const IntRect box = Blocks(units).Intersect(fDeviceClip);
	int64 cx[3];
	int64 cy[3];
	for (int i = 0; i < 3; i++) {
		cx[i] = BlockCentre(xs[i], n);
		cy[i] = BlockCentre(ys[i], n);
	}
	// Each edge as a * x + b * y + c >= -pad inside, where pad pushes it out
	// by the grown pixel's reach in the edge's direction.
	struct Edge
	{
		int64 a, b, c, pad;
	};
	const int64 area = (cx[1] - cx[0]) * (cy[2] - cy[0]) - (cy[1] - cy[0]) * (cx[2] - cx[0]);
	const int64 sign = area < 0 ? -1 : 1;
	Edge edges[3];
	int count = 0;
	for (int i = 0; i < 3; i++) {
		const int j = (i + 1) % 3;
		const int64 dx = cx[j] - cx[i];
		const int64 dy = cy[j] - cy[i];
		edges[count++] = {-dy * sign, dx * sign, (dy * cx[i] - dx * cy[i]) * sign,
						  grow * (std::abs(dx) + std::abs(dy))};
	}
	if (area == 0) {
		// A flat triangle is its longest side, grown the same way.
		Edge* longest = std::max_element(edges, edges + 3, [](const Edge& p, const Edge& q) {
			return std::abs(p.a) + std::abs(p.b) < std::abs(q.a) + std::abs(q.b);
		});
		edges[0] = *longest;
		edges[1] = {-longest->a, -longest->b, -longest->c, longest->pad};
		count = 2;
	}
	for (int32 y = box.top; y <= box.bottom; y++) {
		uint32* row = fBuffer.Row(y);
		for (int32 x = box.left; x <= box.right; x++) {
			bool in = true;
			for (int e = 0; e < count && in; e++) {
				const Edge& edge = edges[e];
				in = edge.a * 2 * x + edge.b * 2 * y + edge.c + edge.pad >= 0;
			}
			if (in)
				row[x] = fColor;
		}
	}
}

void Painter::FillEllipseScaled(const IntRect& units)
{
	// The ellipse inscribed in the blocks is the scale-1 rule on the device grid.
	const IntRect device = Blocks(units);
	EllipseRows rows(device);
	const int32 top = std::max(device.top, fDeviceClip.top);
	const int32 bottom = std::min(device.bottom, fDeviceClip.bottom);
	for (int32 y = top; y <= bottom; y++) {
		int32 left;
		int32 right;
		if (rows.Span(y, left, right))
			DeviceSpan(y, left, right);
	}
}

void Painter::StrokeArcScaled(const IntRect& units, float startAngle, float arcAngle)
{
	// A ring one block thick: the ellipse inscribed in the blocks less the one
	// inscribed a block further in.
	const int32 n = fScale;
	const IntRect outer = Blocks(units);
	const IntRect inner = {outer.left + n, outer.top + n, outer.right - n, outer.bottom - n};
	EllipseRows outerRows(outer);
	EllipseRows innerRows(inner);
	ArcTest arc(startAngle, arcAngle);
	const int32 top = std::max(outer.top, fDeviceClip.top);
	const int32 bottom = std::min(outer.bottom, fDeviceClip.bottom);
	for (int32 y = top; y <= bottom; y++) {
		const RowSpan out = RowSpan::Of(outerRows, y);
		const RowSpan in = inner.IsEmpty() ? RowSpan() : RowSpan::Of(innerRows, y);
		// The ring's row: the outer span, less the inner one where it has one.
		const bool hole = in.left <= in.right;
		const RowSpan parts[2] = {
			{out.left, hole ? std::min(out.right, in.left - 1) : out.right},
			{hole ? std::max(out.left, in.right + 1) : out.right + 1, out.right}};
		uint32* row = fBuffer.Row(y);
		for (const RowSpan& part : parts) {
			const int32 to = std::min(part.right, fDeviceClip.right);
			for (int32 x = std::max(part.left, fDeviceClip.left); x <= to; x++) {
				if (arc.Covers(outerRows.Offset(x, y)))
					row[x] = fColor;
			}
		}
	}
}

void Painter::DrawBitmapTextScaled(const char* text, int32 length, int32 x, int32 y, float size)
{
	// The bitmap font has one size: set it at scale 1 over a key color, then
	// make each pixel it drew a block.
	const font_height height = font::Height(size);
	const int32 width = CeilToInt(font::StringWidth(text, length, size));
	const IntRect units = IntRect{x - 1, y - CeilToInt(height.ascent) - 1, x + width + 1,
								  y + CeilToInt(height.descent) + 1}
							  .Intersect(fClip);
	if (units.IsEmpty())
		return;
	const uint32 key = fColor ^ 0x00ffffffu;
	PixelBuffer scratch(units.Width(), units.Height(), PixelBuffer::Unpack(key));
	font::Draw(scratch, scratch.Bounds(), x - units.left, y - units.top, text, length, size,
			   Color());
	const uint32 color = fColor;
	for (int32 sy = 0; sy < scratch.Height(); sy++) {
		for (int32 sx = 0; sx < scratch.Width(); sx++) {
			fColor = scratch.Row(sy)[sx];
			if (fColor != key)
				FillDevice(
					Blocks({units.left + sx, units.top + sy, units.left + sx, units.top + sy}));
		}
	}
	fColor = color;
}

void Painter::DrawPixelsScaled(const PixelBuffer& source, int32 left, int32 top)
{
	const IntRect units =
		IntRect{left, top, left + source.Width() - 1, top + source.Height() - 1}.Intersect(fClip);
	const uint32 color = fColor;
	for (int32 y = units.top; y <= units.bottom; y++) {
		const uint32* from = source.Row(y - top);
		for (int32 x = units.left; x <= units.right; x++) {
			fColor = from[x - left] | 0xff000000u;
			FillDevice(Blocks({x, y, x, y}));
		}
	}
	fColor = color;
}

} // namespace gfx
