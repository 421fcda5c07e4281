/*
 * Checks drawing at scale 1 by turning finished pictures into sets of non-white pixels and
 * comparing these with sets worked out from plain geometry or from another shape. The fixture
 * hands out black pens, either on its own buffer or, through Shape, on a fresh buffer for each
 * call. Tests that need another buffer size replace the fixture's buffer before they make a pen
 * for it. When a test fails, its buffer and the pictures made by Shape are written out as image
 * files.
 */
#include "gfx/Painter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <deque>
#include <functional>
#include <numbers>
#include <set>
#include <string>
#include <utility>

using gfx::IntRect;
using gfx::Painter;
using gfx::PixelBuffer;

namespace {

const rgb_color kWhite = {255, 255, 255, 255};
const rgb_color kBlack = {0, 0, 0, 255};

using Pixel = std::pair<int32, int32>;
using PixelSet = std::set<Pixel>;

// Ink is whatever differs from white, so the set holds positions without colors, and drawing in
// white would go unnoticed.
PixelSet Drawn(const PixelBuffer& buf)
{
	PixelSet set;
	for (int32 y = 0; y < buf.Height(); y++)
		for (int32 x = 0; x < buf.Width(); x++)
			if (buf.At(x, y) != kWhite)
				set.insert({x, y});
	return set;
}

// Serves both to show that two shapes are disjoint and to name the exact pixels they share.
PixelSet Intersection(const PixelSet& a, const PixelSet& b)
{
	PixelSet out;
	for (const Pixel& p : a)
		if (b.count(p))
			out.insert(p);
	return out;
}

void WritePpm(const PixelBuffer& buf, const std::string& name)
{
	FILE* file = std::fopen(name.c_str(), "wb");
	// A picture that cannot be opened for writing is dropped silently, since the test it belongs
	// to has already failed.
	if (file == nullptr)
		return;
	std::fprintf(file, "P6\n%d %d\n255\n", int(buf.Width()), int(buf.Height()));
	for (int32 y = 0; y < buf.Height(); y++)
		for (int32 x = 0; x < buf.Width(); x++) {
			rgb_color c = buf.At(x, y);
			std::fputc(c.red, file);
			std::fputc(c.green, file);
			std::fputc(c.blue, file);
		}
	std::fclose(file);
}

// Each test draws into `buf`; a failing test leaves it behind as a picture.
class PainterTest : public testing::Test
{
protected:
	PixelBuffer buf{40, 130, kWhite};

	Painter Pen() { return Pen(buf); }
	// The painter writes straight into `target`, which therefore has to outlive it. The default
	// clip exceeds the buffers used here and so leaves the whole buffer drawable.
	static Painter Pen(PixelBuffer& target, IntRect clip = {0, 0, 9999, 9999}, int32 ox = 0,
					   int32 oy = 0)
	{
		Painter painter(target, clip, ox, oy);
		painter.SetColor(kBlack);
		return painter;
	}

	// A picture drawn with a single call; kept for the failure pictures.
	PixelSet Shape(int32 w, int32 h, const std::function<void(Painter&)>& draw)
	{
		// Every call starts from an empty white buffer, so shapes cannot mix. The buffer stays in
		// the fixture after the call because TearDown may still need it.
		PixelBuffer& target = fShapes.emplace_back(w, h, kWhite);
		Painter painter = Pen(target);
		draw(painter);
		return Drawn(target);
	}

	void TearDown() override
	{
		// Non-fatal failures count as well, so a test that ran to its end with failed EXPECTs
		// still leaves its pictures.
		if (!HasFailure())
			return;
		const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
		std::string name = std::string(info->test_suite_name()) + "." + info->name();
		WritePpm(buf, name + ".ppm");
		for (size_t i = 0; i < fShapes.size(); i++)
			WritePpm(fShapes[i], name + "." + std::to_string(i) + ".ppm");
	}

private:
	// Kept in the order of the Shape calls; the index becomes the number in the file name, so the
	// third call of a test ends in ".2.ppm".
	std::deque<PixelBuffer> fShapes;
};

TEST_F(PainterTest, FillRectIncludesBothEdges)
{
	Pen().FillRect(BRect(10, 100, 30, 120));
	EXPECT_EQ(buf.At(10, 100), kBlack);
	EXPECT_EQ(buf.At(30, 120), kBlack);
	EXPECT_EQ(buf.At(9, 100), kWhite);
	EXPECT_EQ(buf.At(10, 99), kWhite);
	EXPECT_EQ(buf.At(31, 120), kWhite);
	EXPECT_EQ(buf.At(30, 121), kWhite);
	// From 10 to 30 with both edges included is 21 pixels each way, 441 in total. The count rules
	// out stray ink that the single probes above would miss.
	EXPECT_EQ(Drawn(buf).size(), 21u * 21u);
}

TEST_F(PainterTest, FillRectRoundsToNearestPixelAndSkipsInvalidRects)
{
	Painter pen = Pen();
	// Inverted rectangles must draw nothing; their edges are not swapped into order.
	pen.FillRect(BRect(30, 5, 10, 8)); // right < left
	pen.FillRect(BRect(10, 8, 12, 5)); // bottom < top
	EXPECT_TRUE(Drawn(buf).empty());

	// Left 9.5 and right 10.4 both round to 10, top 0.49 to 0 and bottom 1.5 to 2, which leaves
	// one column of three pixels. Halves go up.
	pen.FillRect(BRect(9.5f, 0.49f, 10.4f, 1.5f));
	EXPECT_EQ(Drawn(buf), (PixelSet{{10, 0}, {10, 1}, {10, 2}}));
}

TEST_F(PainterTest, StrokeRectIsItsFourEdges)
{
	Pen().StrokeRect(BRect(2, 3, 12, 8));
	PixelSet drawn = Drawn(buf);
	// Two edges of 11 and two of 6 pixels make 34, less the 4 corners that were counted twice: 30.
	EXPECT_EQ(drawn.size(), 2u * 11u + 2u * 6u - 4u);
	for (Pixel p : {Pixel{2, 3}, Pixel{12, 3}, Pixel{2, 8}, Pixel{12, 8}, Pixel{7, 3}})
		EXPECT_TRUE(drawn.count(p)) << p.first << "," << p.second;
	EXPECT_FALSE(drawn.count({7, 5}));
}

struct LineCase
{
	const char* name;
	BPoint a;
	BPoint b;
};

TEST_F(PainterTest, LinesCoverBothEndsOnePixelPerStepNearTheTrueLine)
{
	const LineCase cases[] = {
		{"horizontal", {3, 5}, {30, 5}}, {"vertical", {7, 2}, {7, 120}},
		{"diagonal", {2, 20}, {22, 40}}, {"antidiagonal", {30, 50}, {10, 70}},
		{"shallow", {1, 80}, {31, 87}},	 {"steep", {5, 90}, {9, 125}},
		{"tie-heavy", {0, 10}, {4, 12}}, {"point", {20, 20}, {20, 20}},
	};
	// In the tie-heavy case the true line passes y = 10.5 at x = 1, equally far from two pixels.
	// Drawing it from both ends shows that the choice does not depend on direction.
	for (const LineCase& c : cases) {
		SCOPED_TRACE(c.name);
		PixelSet forward = Shape(40, 130, [&](Painter& p) { p.StrokeLine(c.a, c.b); });
		PixelSet backward = Shape(40, 130, [&](Painter& p) { p.StrokeLine(c.b, c.a); });
		EXPECT_EQ(forward, backward);
		EXPECT_TRUE(forward.count({int32(c.a.x), int32(c.a.y)}));
		EXPECT_TRUE(forward.count({int32(c.b.x), int32(c.b.y)}));

		double dx = c.b.x - c.a.x;
		double dy = c.b.y - c.a.y;
		// The longer axis decides how the line steps. The shallow case spans 30 columns and 7
		// rows, so it must have 31 pixels, one per column.
		bool xMajor = std::abs(dx) >= std::abs(dy);
		size_t steps = size_t(std::max(std::abs(dx), std::abs(dy))) + 1;
		EXPECT_EQ(forward.size(), steps);
		std::set<int32> majors;
		for (Pixel p : forward) {
			majors.insert(xMajor ? p.first : p.second);
			// A single point has no length, and the division below would be by zero.
			if (steps == 1)
				continue;
			// `t` is the pixel's share of the way along the longer axis, and `ideal` the true
			// position on the other axis. Half a pixel is the most that rounding to the nearest
			// one can be off.
			double t = xMajor ? (p.first - c.a.x) / dx : (p.second - c.a.y) / dy;
			double ideal = xMajor ? c.a.y + t * dy : c.a.x + t * dx;
			EXPECT_LE(std::abs((xMajor ? p.second : p.first) - ideal), 0.5)
				<< p.first << "," << p.second;
		}
		// As many different positions as pixels means that no step is skipped and none is drawn
		// twice side by side.
		EXPECT_EQ(majors.size(), steps);
	}
}

TEST_F(PainterTest, SliderMarkerTriangleCoversExactlyItsRows)
{
	Pen().FillTriangle(BPoint(102, 12), BPoint(108, 18), BPoint(96, 18));
	// Each row is one pixel wider on both sides than the one above: 1 pixel on row 12, 13 on row
	// 18.
	PixelSet expected;
	for (int32 y = 12; y <= 18; y++)
		for (int32 x = 102 - (y - 12); x <= 102 + (y - 12); x++)
			expected.insert({x, y});
	EXPECT_EQ(
		Shape(140, 30,
			  [](Painter& p) { p.FillTriangle(BPoint(102, 12), BPoint(108, 18), BPoint(96, 18)); }),
		expected);
}

TEST_F(PainterTest, TrianglesCoverCentresOnTheirEdgesInEitherWinding)
{
	auto right = [](Painter& p) { p.FillTriangle(BPoint(0, 0), BPoint(10, 0), BPoint(0, 10)); };
	auto reversed = [](Painter& p) { p.FillTriangle(BPoint(0, 10), BPoint(10, 0), BPoint(0, 0)); };
	// The condition x + y <= 10 keeps the centres lying exactly on the slanted side, giving rows
	// of 11 down to 1 pixels, 66 in all.
	PixelSet expected;
	for (int32 y = 0; y <= 10; y++)
		for (int32 x = 0; x + y <= 10; x++)
			expected.insert({x, y});
	EXPECT_EQ(Shape(20, 20, right), expected);
	EXPECT_EQ(Shape(20, 20, reversed), expected);

	// A flat triangle keeps the pixels of its segment, nothing beyond.
	EXPECT_EQ(
		Shape(20, 20, [](Painter& p) { p.FillTriangle(BPoint(2, 3), BPoint(6, 3), BPoint(4, 3)); }),
		(PixelSet{{2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}}));
}

TEST_F(PainterTest, ClipAndOriginGiveTheShiftedPictureCutToTheClip)
{
	const std::function<void(Painter&)> draws[] = {
		[](Painter& p) { p.FillRect(BRect(-5, -5, 50, 50)); },
		[](Painter& p) { p.StrokeLine(BPoint(-20, 0), BPoint(40, 25)); },
		[](Painter& p) { p.StrokeLine(BPoint(12, -30), BPoint(12, 60)); },
		[](Painter& p) { p.FillTriangle(BPoint(0, 0), BPoint(30, 4), BPoint(8, 28)); },
		[](Painter& p) { p.FillEllipse(BRect(2, 2, 26, 22)); },
		[](Painter& p) { p.StrokeArc(BRect(2, 2, 26, 22), 30, 250); },
	};
	const IntRect clip = {9, 7, 20, 16};
	const int32 ox = 3;
	const int32 oy = -2;
	for (size_t i = 0; i < std::size(draws); i++) {
		SCOPED_TRACE(i);
		// The reference is drawn without clip or origin, then shifted and filtered. The clip is in
		// buffer coordinates: its columns 9 to 20 correspond to 6 to 17 of the unshifted shape,
		// well inside the 60 by 60 picture, so the reference lacks nothing.
		PixelSet expected;
		for (Pixel p : Shape(60, 60, draws[i]))
			if (clip.Contains(p.first + ox, p.second + oy))
				expected.insert({p.first + ox, p.second + oy});
		// A fresh buffer removes the previous shape's ink, and the pen is made afterwards so that
		// it is set up on the new one.
		buf = PixelBuffer(60, 60, kWhite);
		Painter pen = Pen(buf, clip, ox, oy);
		draws[i](pen);
		EXPECT_EQ(Drawn(buf), expected);
	}
}

TEST_F(PainterTest, ClipNeverReachesOutsideTheBuffer)
{
	buf = PixelBuffer(10, 10, kWhite);
	Painter pen = Pen(buf, {-100, -100, 100, 100});
	// This fill alone blackens the 100 pixels. The calls after it have huge or NaN coordinates and
	// must return without upsetting that result.
	pen.FillRect(BRect(-1e6f, -1e6f, 1e6f, 1e6f));
	pen.StrokeLine(BPoint(-1e30f, 3), BPoint(1e30f, 3));
	pen.StrokeLine(BPoint(NAN, 3), BPoint(4, NAN));
	pen.FillEllipse(BRect(-1e7f, -1e7f, 1e7f, 1e7f));
	pen.StrokeArc(BRect(-1e7f, -1e7f, 1e7f, 1e7f), NAN, 90);
	EXPECT_EQ(Drawn(buf).size(), 100u);
}

TEST_F(PainterTest, CopyModeKeepsPixelsOpaque)
{
	Painter pen = Pen();
	pen.SetColor({10, 20, 30, 0});
	pen.FillRect(BRect(0, 0, 3, 3));
	// The zero alpha passed in is replaced by 255. In the stored word alpha is the top byte,
	// followed by red 10 as 0a, green 20 as 14 and blue 30 as 1e.
	EXPECT_EQ(buf.Row(2)[2], 0xff0a141eu);
	EXPECT_EQ(pen.Color(), (rgb_color{10, 20, 30, 255}));
}

TEST_F(PainterTest, FillEllipseIsInscribedAndSymmetric)
{
	// The sizes cover odd and even pixel counts: right = 19 makes 20 columns, so columns 9 and 10
	// mirror each other and there is no middle one. The last rectangle is a single pixel.
	const BRect rects[] = {BRect(0, 0, 20, 20), BRect(0, 0, 19, 19), BRect(0, 0, 30, 10),
						   BRect(0, 0, 4, 13), BRect(0, 0, 0, 0)};
	for (const BRect& r : rects) {
		SCOPED_TRACE(testing::Message() << r.right << "x" << r.bottom);
		PixelSet disc = Shape(40, 40, [&](Painter& p) { p.FillEllipse(r); });
		int32 R = int32(r.right);
		int32 B = int32(r.bottom);
		// The starting values lie outside the pictures on the wrong side, so an empty disc fails
		// the checks below instead of passing.
		int32 minX = 99, maxX = -1, minY = 99, maxY = -1;
		for (Pixel p : disc) {
			EXPECT_TRUE(disc.count({R - p.first, p.second})) << p.first << "," << p.second;
			EXPECT_TRUE(disc.count({p.first, B - p.second})) << p.first << "," << p.second;
			minX = std::min(minX, p.first);
			maxX = std::max(maxX, p.first);
			minY = std::min(minY, p.second);
			maxY = std::max(maxY, p.second);
		}
		EXPECT_EQ(minX, 0);
		EXPECT_EQ(maxX, R);
		EXPECT_EQ(minY, 0);
		EXPECT_EQ(maxY, B);
	}
}

TEST_F(PainterTest, WellDiscTouchesItsEdgesOnlyNearTheMiddle)
{
	Pen().FillEllipse(BRect(0, 0, 20, 20));
	PixelSet disc = Drawn(buf);
	for (int32 x = 0; x <= 20; x++) {
		// The circle has radius 10.5 about pixel (10, 10). On row 0, 10 rows up, the half width is
		// the root of 110.25 - 100, about 3.2, which leaves columns 7 to 13.
		bool nearMiddle = x >= 7 && x <= 13;
		EXPECT_EQ(disc.count({x, 0}) == 1, nearMiddle) << x;
		EXPECT_EQ(disc.count({x, 20}) == 1, nearMiddle) << x;
		EXPECT_EQ(disc.count({0, x}) == 1, nearMiddle) << x;
		EXPECT_TRUE(disc.count({x, 10})) << x;
	}
	for (Pixel p : disc)
		EXPECT_TRUE(disc.count({p.second, p.first}));
}

TEST_F(PainterTest, StrokeEllipseIsTheDiscsFourNeighbourBorder)
{
	for (const BRect& r : {BRect(0, 0, 20, 20), BRect(1, 1, 19, 19), BRect(2, 3, 33, 12)}) {
		PixelSet disc = Shape(40, 40, [&](Painter& p) { p.FillEllipse(r); });
		PixelSet border;
		for (Pixel p : disc) {
			auto [x, y] = p;
			// Diagonal neighbours are ignored, so the outline may step from corner to corner.
			// Positions outside the buffer are not in the set and count as missing neighbours.
			if (!disc.count({x - 1, y}) || !disc.count({x + 1, y}) || !disc.count({x, y - 1}) ||
				!disc.count({x, y + 1}))
				border.insert(p);
		}
		EXPECT_EQ(Shape(40, 40, [&](Painter& p) { p.StrokeEllipse(r); }), border);
	}
}

TEST_F(PainterTest, WellHalfArcsSplitTheOutlineAlongTheDiagonal)
{
	const BRect well(0, 0, 20, 20);
	buf = PixelBuffer(21, 21, kWhite);
	// These two arcs go to the fixture's buffer as a colored picture for a failure; the
	// comparisons use the separate shapes below.
	Painter pen = Pen();
	pen.SetColor({0, 0, 255, 255});
	pen.StrokeArc(well, 45, 180);
	pen.SetColor({255, 0, 0, 255});
	pen.StrokeArc(well, 225, 180);

	PixelSet outline = Shape(21, 21, [&](Painter& p) { p.StrokeEllipse(well); });
	PixelSet upperLeft = Shape(21, 21, [&](Painter& p) { p.StrokeArc(well, 45, 180); });
	PixelSet lowerRight = Shape(21, 21, [&](Painter& p) { p.StrokeArc(well, 225, 180); });
	// A negative span runs backwards, from 225 down to 45 degrees, and so has to cover the same
	// half.
	EXPECT_EQ(Shape(21, 21, [&](Painter& p) { p.StrokeArc(well, 225, -180); }), upperLeft);

	PixelSet both = upperLeft;
	both.insert(lowerRight.begin(), lowerRight.end());
	EXPECT_EQ(both, outline);
	for (Pixel p : upperLeft)
		EXPECT_LE(p.first + p.second, 20) << p.first << "," << p.second;
	for (Pixel p : lowerRight)
		EXPECT_GE(p.first + p.second, 20) << p.first << "," << p.second;
	// Both ends are included, so only the pixels exactly on the 45 and 225
	// degree directions belong to both halves.
	EXPECT_EQ(Intersection(upperLeft, lowerRight), (PixelSet{{3, 17}, {17, 3}}));
}

TEST_F(PainterTest, InnerRingNestsInsideTheOuterWithoutGaps)
{
	PixelSet outerDisc = Shape(21, 21, [](Painter& p) { p.FillEllipse(BRect(0, 0, 20, 20)); });
	PixelSet outer = Shape(21, 21, [](Painter& p) { p.StrokeEllipse(BRect(0, 0, 20, 20)); });
	PixelSet innerDisc = Shape(21, 21, [](Painter& p) { p.FillEllipse(BRect(1, 1, 19, 19)); });
	PixelSet inner = Shape(21, 21, [](Painter& p) { p.StrokeEllipse(BRect(1, 1, 19, 19)); });
	EXPECT_TRUE(Intersection(outer, inner).empty());
	// Every disc pixel is in the ring or in the smaller disc, and the loop after it shows that the
	// two never overlap, so a later inner fill leaves the outer ring intact.
	for (Pixel p : outerDisc)
		EXPECT_TRUE(outer.count(p) || innerDisc.count(p)) << p.first << "," << p.second;
	for (Pixel p : innerDisc)
		EXPECT_TRUE(outerDisc.count(p) && !outer.count(p)) << p.first << "," << p.second;
}

// Both values are in degrees. The span may be negative or exceed a full turn.
struct ArcCase
{
	float start;
	float span;
};

// An outline pixel clearly inside the arc is drawn, one clearly outside is not.
TEST_F(PainterTest, ArcsFollowAnglesCounterclockwiseFromThreeOClock)
{
	const ArcCase cases[] = {{0, 90},  {90, 90},   {30, 100}, {300, 120},
							 {0, 270}, {200, -60}, {-45, 30}, {10, 400}};
	const BRect r(0, 0, 30, 20);
	PixelSet outline = Shape(31, 21, [&](Painter& p) { p.StrokeEllipse(r); });
	for (const ArcCase& c : cases) {
		SCOPED_TRACE(testing::Message() << c.start << " over " << c.span);
		PixelSet arc = Shape(31, 21, [&](Painter& p) { p.StrokeArc(r, c.start, c.span); });
		// Turns a backward arc into the equal forward one: 200 over -60 becomes 140 over 60.
		double from = c.span < 0 ? c.start + c.span : c.start;
		double extent = std::abs(c.span);
		for (Pixel p : outline) {
			// The rectangle's centre is pixel (15, 10). Rows grow downwards, so the y difference
			// is reversed to make angles grow counterclockwise.
			double angle = std::atan2(10.0 - p.second, p.first - 15.0) * 180 / std::numbers::pi;
			// The angle travelled from the start, brought into 0 to 360: at 10 degrees with a
			// start of 300 the difference -290 becomes 70. The inner fmod keeps the sum from
			// staying negative.
			double along = std::fmod(std::fmod(angle - from, 360) + 360, 360);
			const double margin = 2.0;
			// Pixels within two degrees of either end are neither inside nor outside, since their
			// centres need not lie on the exact angle. A span of 400 takes in the whole outline.
			bool inside = extent >= 360 || (along > margin && along < extent - margin);
			bool outside = extent < 360 && along > extent + margin && along < 360 - margin;
			if (inside) {
				EXPECT_TRUE(arc.count(p)) << p.first << "," << p.second;
			}
			if (outside) {
				EXPECT_FALSE(arc.count(p)) << p.first << "," << p.second;
			}
		}
		for (Pixel p : arc)
			EXPECT_TRUE(outline.count(p));
	}
}

TEST_F(PainterTest, DrawPixelsCopiesThePictureClipped)
{
	PixelBuffer picture(4, 4);
	for (int32 y = 0; y < 4; y++)
		for (int32 x = 0; x < 4; x++)
			picture.Set(x, y, {uint8(x * 10), uint8(y * 10), 7, 255});
	buf = PixelBuffer(10, 10, kWhite);
	Painter pen = Pen(buf, {1, 1, 9, 9});
	// Picture pixel (2, 2) lands on (1, 1), the clip's first corner, so a block of 2 by 2
	// survives.
	pen.DrawPixels(picture, BPoint(-1, -1));
	// Columns 8 and 9 fit, the other two fall off the right side, and rows 6 to 9 fit completely,
	// which gives the 8 pixels in the total below.
	pen.DrawPixels(picture, BPoint(8, 6));
	EXPECT_EQ(buf.At(0, 0), kWhite);
	EXPECT_EQ(buf.At(1, 1), (rgb_color{20, 20, 7, 255}));
	EXPECT_EQ(buf.At(2, 2), (rgb_color{30, 30, 7, 255}));
	EXPECT_EQ(buf.At(3, 3), kWhite);
	EXPECT_EQ(buf.At(9, 9), (rgb_color{10, 30, 7, 255}));
	EXPECT_EQ(Drawn(buf).size(), 4u + 8u);
}

} // namespace
