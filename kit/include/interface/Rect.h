/*
 * A rectangle of four floats with inclusive edges, used as a plain value. InsetBy and the Offset
 * calls change it in place and return it for chaining, while the ByCopy forms and the operators
 * give a new one. Nothing here puts swapped edges in order, so a result may be invalid and IsValid
 * is the test for it.
 */
#ifndef _RECT_H
#define _RECT_H

#include <Point.h>

#include <algorithm>

// Edges are inclusive: BRect(10, 100, 30, 120) covers 21 x 21 pixels.
class BRect
{
public:
	float left;
	float top;
	float right;
	float bottom;

	// Starts out invalid, since right -1 lies left of 0.
	BRect() : left(0), top(0), right(-1), bottom(-1) {}
	BRect(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}
	BRect(BPoint leftTop, BPoint rightBottom)
		: left(leftTop.x), top(leftTop.y), right(rightBottom.x), bottom(rightBottom.y)
	{
	}

	void Set(float l, float t, float r, float b)
	{
		left = l;
		top = t;
		right = r;
		bottom = b;
	}

	BPoint LeftTop() const { return BPoint(left, top); }
	BPoint RightBottom() const { return BPoint(right, bottom); }
	BPoint LeftBottom() const { return BPoint(left, bottom); }
	BPoint RightTop() const { return BPoint(right, top); }

	// The distance between the edges, one less than the pixels covered: 10 to 30 gives 20 for 21
	// pixels.
	float Width() const { return right - left; }
	float Height() const { return bottom - top; }
	int32 IntegerWidth() const { return int32(right - left); }
	int32 IntegerHeight() const { return int32(bottom - top); }
	// Equal edges are valid: such a rectangle is one pixel wide or high.
	bool IsValid() const { return left <= right && top <= bottom; }

	bool Contains(BPoint p) const
	{
		return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
	}
	bool Contains(const BRect& r) const
	{
		return r.left >= left && r.right <= right && r.top >= top && r.bottom <= bottom;
	}
	bool Intersects(const BRect& r) const
	{
		// Sharing an edge is enough: (0, 0, 10, 10) and (10, 10, 20, 20) intersect.
		return IsValid() && r.IsValid() && left <= r.right && r.left <= right && top <= r.bottom &&
			   r.top <= bottom;
	}

	BRect& InsetBy(float dx, float dy)
	{
		// Negative amounts grow the rectangle. Too large ones cross the edges: (0, 0, 10, 10)
		// inset by 6 becomes (6, 6, 4, 4), which is invalid.
		left += dx;
		top += dy;
		right -= dx;
		bottom -= dy;
		return *this;
	}
	BRect InsetByCopy(float dx, float dy) const { return BRect(*this).InsetBy(dx, dy); }
	BRect& OffsetBy(float dx, float dy)
	{
		left += dx;
		top += dy;
		right += dx;
		bottom += dy;
		return *this;
	}
	BRect& OffsetBy(BPoint d) { return OffsetBy(d.x, d.y); }
	BRect OffsetByCopy(float dx, float dy) const { return BRect(*this).OffsetBy(dx, dy); }
	BRect& OffsetTo(float x, float y) { return OffsetBy(x - left, y - top); }
	BRect& OffsetTo(BPoint p) { return OffsetTo(p.x, p.y); }

	// Intersection
	BRect operator&(const BRect& r) const
	{
		// Rectangles that don't meet give an invalid result: 0..4 and 10..14 give left 10, right
		// 4.
		return BRect(std::max(left, r.left), std::max(top, r.top), std::min(right, r.right),
					 std::min(bottom, r.bottom));
	}
	// Union
	BRect operator|(const BRect& r) const
	{
		// The smallest rectangle around both, including the gap between them.
		return BRect(std::min(left, r.left), std::min(top, r.top), std::max(right, r.right),
					 std::max(bottom, r.bottom));
	}
	bool operator==(const BRect& r) const
	{
		return left == r.left && top == r.top && right == r.right && bottom == r.bottom;
	}
	bool operator!=(const BRect& r) const { return !(*this == r); }
};

#endif
