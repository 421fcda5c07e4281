#ifndef GFX_COORDINATES_H
#define GFX_COORDINATES_H

#include "gfx/PixelBuffer.h"

#include <Rect.h>
#include <SupportDefs.h>

// Whole pixels from float coordinates, inline: drawing converts several per
// stroke, and the maths library's calls showed in every profile.
namespace gfx {

// Far beyond any framebuffer, yet small enough that edge products fit in 64
// bits; also where a float stops naming every integer. NaN counts as the low end.
constexpr int32 kCoordinateLimit = 1 << 24;

inline double ClampCoordinate(double v)
{
	if (!(v >= -kCoordinateLimit))
		return -kCoordinateLimit;
	return v > kCoordinateLimit ? kCoordinateLimit : v;
}

inline int32 FloorToInt(float v)
{
	const double d = ClampCoordinate(v);
	const int32 i = int32(d);
	return i - (d < i);
}

inline int32 CeilToInt(float v)
{
	const double d = ClampCoordinate(v);
	const int32 i = int32(d);
	return i + (d > i);
}

// Halves round up.
inline int32 RoundToInt(float v)
{
	const double d = ClampCoordinate(double(v) + 0.5);
	const int32 i = int32(d);
	return i - (d < i);
}

// Every pixel a rectangle touches, partly or whole: what may change when
// something is drawn or placed there.
inline IntRect Enclosing(BRect r)
{
	return {FloorToInt(r.left), FloorToInt(r.top), CeilToInt(r.right), CeilToInt(r.bottom)};
}

} // namespace gfx

#endif
