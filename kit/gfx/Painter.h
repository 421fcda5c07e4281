#ifndef GFX_PAINTER_H
#define GFX_PAINTER_H

#include "gfx/PixelBuffer.h"

#include <Rect.h>

namespace gfx {

// Draws into a PixelBuffer with the rules every host shares: coordinates name
// pixels (rounded to the nearest whole pixel), rectangles include both edges,
// pen size 1, copy mode. Integer arithmetic throughout, so every build gives
// the same pixels. Points are offset by the origin, then clipped to the clip
// rectangle.
//
// With a scale N above 1 the buffer holds N x N device pixels for each pixel
// the caller names; origin and clip stay in the caller's units. Rectangles,
// level and plumb lines and copied pictures cover exactly the N x N blocks of
// their pixels at scale 1. Slanted lines, triangles, ellipses and arcs are
// rasterized on the device grid instead, so their edges stay smooth: a line
// is the band the one-pixel pen sweeps, a triangle its area grown by half a
// pixel's block, an arc a ring one pixel's block thick. Text is set at N
// times its size.
class Painter
{
public:
	Painter(PixelBuffer& buffer, IntRect clip, int32 originX = 0, int32 originY = 0,
			int32 scale = 1);

	void SetColor(rgb_color color);
	rgb_color Color() const;

	// Bresenham; both end points are covered.
	void StrokeLine(BPoint start, BPoint end);
	void StrokeRect(BRect rect);
	void FillRect(BRect rect);
	// Every pixel whose centre lies inside or on an edge.
	void FillTriangle(BPoint p1, BPoint p2, BPoint p3);
	// The ellipse inscribed in the closed rectangle.
	void FillEllipse(BRect rect);
	void StrokeEllipse(BRect rect);
	// Degrees, counterclockwise from 3 o'clock; the arc runs from startAngle
	// over arcAngle (negative: clockwise).
	void StrokeArc(BRect rect, float startAngle, float arcAngle);
	// Anti-aliased text in the default face, blended over what is there.
	// Returns its width in units as StringWidth gives it, or -1 when that is
	// left to the caller to measure.
	float DrawString(const char* text, int32 length, BPoint baseline, float size);
	// Copies a picture with its left-top corner at `where`.
	void DrawPixels(const PixelBuffer& source, BPoint where);

private:
	void Plot(int32 x, int32 y);
	void Span(int32 y, int32 x0, int32 x1);
	void Column(int32 x, int32 y0, int32 y1);

	// Scale above 1; coordinates are after the origin.
	IntRect Blocks(IntRect units) const;
	void FillDevice(IntRect device);
	void DeviceSpan(int32 y, int32 x0, int32 x1);
	void StrokeSlantedScaled(int32 x0, int32 y0, int32 x1, int32 y1);
	void FillTriangleScaled(const int64 xs[3], const int64 ys[3]);
	void FillEllipseScaled(const IntRect& units);
	void StrokeArcScaled(const IntRect& units, float startAngle, float arcAngle);
	void DrawBitmapTextScaled(const char* text, int32 length, int32 x, int32 y, float size);
	void DrawPixelsScaled(const PixelBuffer& source, int32 left, int32 top);

	PixelBuffer& fBuffer;
	IntRect fClip;
	IntRect fDeviceClip;
	int32 fOriginX;
	int32 fOriginY;
	int32 fScale;
	uint32 fColor;
};

} // namespace gfx

#endif
