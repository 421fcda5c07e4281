// The painter at a whole device scale above 1: slanted lines, triangles,
// ellipses, arcs, bitmap text and picture copies on the device grid.
#include "gfx/Painter.h"

#include "gfx/Coordinates.h"
#include "gfx/Font.h"
#include "gfx/PainterShapes.h"

#include <algorithm>
#include <cstdlib>

namespace gfx {

using namespace shapes;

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
