// Software rasterizer shared by every host.
// Implements: lines, rectangles, triangles, ellipses and elliptic arcs in copy
// mode at pen size 1, text through the font module, picture copies, all of
// them at a whole device scale too (the shapes above scale 1 are drawn in
// PainterScaled.cpp).
// Lacks: patterns other than solid, other drawing modes, wider pens,
// fractional scales.
#include "gfx/Painter.h"

#include "gfx/Coordinates.h"
#include "gfx/Font.h"
#include "gfx/PainterShapes.h"
#include "support/KitAssert.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace gfx {

using namespace shapes;

namespace {

int32 Round(float v)
{
	return RoundToInt(v);
}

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

// Eight at a time: the compiler stores those as a few wide words, where a
// plain loop stores one pixel a turn.
void FillPixels(uint32* pixel, int32 count, uint32 color)
{
	for (; count >= 8; count -= 8, pixel += 8) {
		for (int32 i = 0; i < 8; i++)
			pixel[i] = color;
	}
	for (int32 i = 0; i < count; i++)
		pixel[i] = color;
}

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
		FillPixels(row, width, color);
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
	FillPixels(fBuffer.Row(y) + x0, x1 - x0 + 1, fColor);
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
	const IntRect units = IntRect{Round(rect.left) + fOriginX, Round(rect.top) + fOriginY,
								  Round(rect.right) + fOriginX, Round(rect.bottom) + fOriginY}
							  .Intersect(fClip);
	if (units.IsEmpty())
		return;
	// Row by row in one loop: an update's fill is a few dozen short rows.
	FillDevice(fScale != 1 ? Blocks(units) : units);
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

float Painter::DrawString(const char* text, int32 length, BPoint baseline, float size)
{
	if (text == nullptr)
		return -1;
	if (length < 0)
		length = int32(std::strlen(text));
	const int32 x = Round(baseline.x) + fOriginX;
	const int32 y = Round(baseline.y) + fOriginY;
	// The baseline is the top edge of its row, so it scales like one. Only
	// the outline face knows whether it can draw the size (it may find
	// FreeType missing just now); the bitmap font is drawn in blocks.
	int32 width = -1;
	if (font::DrawOutlined(fBuffer, fDeviceClip, x * fScale, y * fScale, text, length, size, fScale,
						   Color(), &width))
		return float(width);
	if (fScale == 1)
		font::Draw(fBuffer, fDeviceClip, x, y, text, length, size, Color());
	else
		DrawBitmapTextScaled(text, length, x, y, size);
	return -1;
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

} // namespace gfx
