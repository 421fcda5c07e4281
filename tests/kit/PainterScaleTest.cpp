// Drawing at a device scale: what is square stays the scale-1 picture made of
// blocks, what is slanted or round is drawn on the finer grid.

#include "gfx/Font.h"
#include "gfx/Painter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

using gfx::IntRect;
using gfx::Painter;
using gfx::PixelBuffer;

namespace {

const rgb_color kWhite = {255, 255, 255, 255};
const rgb_color kBlack = {0, 0, 0, 255};
// A background that none of the tests drawing over it use as ink, so a pixel still holding it was
// never painted. White would not do there, because the slider's marker has a white edge.
const rgb_color kStale = {255, 0, 255, 255};

using Drawing = std::function<void(Painter&)>;

// Width, height, clip and origin are given in scale-1 units; just the buffer is sized up here, so
// 30 by 20 at scale 3 is 90 by 60 pixels. The same drawing can thus run unchanged at each scale.
// Black is set before the callback, which may change it.
PixelBuffer Draw(int32 width, int32 height, int32 scale, const Drawing& draw,
				 rgb_color under = kWhite, IntRect clip = {0, 0, 9999, 9999}, int32 ox = 0,
				 int32 oy = 0)
{
	PixelBuffer buffer(width * scale, height * scale, under);
	Painter painter(buffer, clip, ox, oy, scale);
	painter.SetColor(kBlack);
	draw(painter);
	return buffer;
}

// Builds the reference for square shapes: integer division sends each run of `scale` output pixels
// to one source pixel, so at scale 3 the columns 6, 7 and 8 all read column 2.
PixelBuffer Blocks(const PixelBuffer& source, int32 scale)
{
	PixelBuffer out(source.Width() * scale, source.Height() * scale);
	for (int32 y = 0; y < out.Height(); y++)
		for (int32 x = 0; x < out.Width(); x++)
			out.Set(x, y, source.At(x / scale, y / scale));
	return out;
}

bool Same(const PixelBuffer& a, const PixelBuffer& b)
{
	// Sizes are compared first, since the loops take their limits from `a` and would otherwise
	// read `b` outside its bounds.
	if (a.Width() != b.Width() || a.Height() != b.Height())
		return false;
	for (int32 y = 0; y < a.Height(); y++)
		for (int32 x = 0; x < a.Width(); x++)
			if (a.At(x, y) != b.At(x, y))
				return false;
	return true;
}

int32 Count(const PixelBuffer& buffer, rgb_color color, IntRect area = {0, 0, 9999, 9999})
{
	// The default area is far larger than the pictures, so it has to be cut to the buffer before
	// At is called. Both edges of the result are inclusive.
	area = area.Intersect(buffer.Bounds());
	int32 count = 0;
	for (int32 y = area.top; y <= area.bottom; y++)
		for (int32 x = area.left; x <= area.right; x++)
			count += buffer.At(x, y) == color;
	return count;
}

void WritePpm(const PixelBuffer& buf, const std::string& name)
{
	// Binary mode matters because pixel bytes follow the text header, and a byte equal to a
	// newline must not be translated. Alpha is not written, as the format has three channels.
	FILE* file = std::fopen(name.c_str(), "wb");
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

// The failure is non-fatal, so the remaining cases and scales still run. `name` becomes the stem
// of two files in the working directory and must differ for each comparison, or a later mismatch
// overwrites an earlier one.
void ExpectSame(const PixelBuffer& actual, const PixelBuffer& expected, const std::string& name)
{
	if (Same(actual, expected))
		return;
	ADD_FAILURE() << name << ": see " << name << ".actual.ppm and .expected.ppm";
	WritePpm(actual, name + ".actual.ppm");
	WritePpm(expected, name + ".expected.ppm");
}

struct SquareCase
{
	const char* name;
	IntRect clip;
	int32 ox;
	int32 oy;
	Drawing draw;
};

TEST(PainterScale, SquareDrawingIsTheScaleOnePictureInBlocks)
{
	// The fifteen pixels all differ, with red up to 160 and green up to 180, so a shifted or
	// mirrored copy cannot pass for the right one.
	PixelBuffer picture(5, 3);
	for (int32 y = 0; y < 3; y++)
		for (int32 x = 0; x < 5; x++)
			picture.Set(x, y, {uint8(40 * x), uint8(90 * y), 200, 255});
	const IntRect all = {0, 0, 9999, 9999};
	// In FillRectRounded the corners must be rounded before they are scaled: 2.4 becomes 2 and
	// then 4 at scale 2, while scaling first gives 4.8, which rounds to 5 and falls inside a
	// block.
	const SquareCase cases[] = {
		{"FillRect", all, 0, 0, [](Painter& p) { p.FillRect(BRect(3, 4, 17, 9)); }},
		{"FillRectRounded", all, 0, 0, [](Painter& p) { p.FillRect(BRect(2.4, 3.6, 9.5, 9)); }},
		{"StrokeRect", all, 0, 0, [](Painter& p) { p.StrokeRect(BRect(1, 1, 25, 12)); }},
		{"LevelAndPlumbLines", all, 0, 0,
		 [](Painter& p) {
			 p.StrokeLine(BPoint(2, 5), BPoint(20, 5));
			 // Runs upwards, so the order of the ends must not matter. The next line has equal
			 // ends and must still give one full block.
			 p.StrokeLine(BPoint(7, 15), BPoint(7, 1));
			 p.StrokeLine(BPoint(9, 9), BPoint(9, 9));
		 }},
		{"ClipAndOrigin",
		 {4, 3, 12, 10},
		 3,
		 2,
		 [](Painter& p) {
			 // The origin moves this to columns -2 to 43 and rows -3 to 6, and the clip, which is
			 // not moved by the origin, leaves columns 4 to 12 and rows 3 to 6.
			 p.FillRect(BRect(-5, -5, 40, 4));
			 p.StrokeLine(BPoint(0, 6), BPoint(30, 6));
			 p.StrokeLine(BPoint(5, -3), BPoint(5, 30));
		 }},
		{"SliderColumns", all, 0, 0,
		 [](Painter& p) {
			 // Neighbouring columns differ in color and mostly in length, so a column that is too
			 // wide or shifted by a device pixel shows up. Red reaches 225 at most and does not
			 // wrap.
			 for (int32 i = 0; i < 26; i++) {
				 p.SetColor({uint8(i * 9), 0, 128, 255});
				 p.StrokeLine(BPoint(2 + i, 2), BPoint(2 + i, 9 + std::abs(i - 12) % 9));
			 }
		 }},
		{"Pictures",
		 {1, 1, 28, 18},
		 0,
		 0,
		 [&](Painter& p) {
			 // Hangs over the clip's left and top edges: picture columns 2 to 4 and rows 1 and 2
			 // remain. The second copy lies wholly inside.
			 p.DrawPixels(picture, BPoint(-1, 0));
			 p.DrawPixels(picture, BPoint(20, 10));
		 }},
	};
	for (const SquareCase& c : cases) {
		// One scale-1 picture serves as reference for both scales. It is drawn with the same clip
		// and origin, so the enlarged blocks also show where the scaled clip must cut.
		PixelBuffer one = Draw(30, 20, 1, c.draw, kWhite, c.clip, c.ox, c.oy);
		for (int32 scale : {2, 3}) {
			SCOPED_TRACE(testing::Message() << c.name << " at " << scale);
			ExpectSame(Draw(30, 20, scale, c.draw, kWhite, c.clip, c.ox, c.oy), Blocks(one, scale),
					   std::string(c.name) + "." + std::to_string(scale));
		}
	}
}

// The slider's marker fills the notch under its value; drawn over a color
// that no step paints, none of that color may be left inside the gradient,
// or a moved marker would leave traces.
TEST(PainterScale, SliderMarkerFillsItsNotchWithoutGapsAndStaysSmooth)
{
	const int32 X = 14;
	const int32 B = 20;
	const Drawing slider = [&](Painter& p) {
		for (int32 i = 0; i < 26; i++) {
			// The column's distance from the marker's tip. Within 8 columns the gradient stops at
			// row 9 + d, one row above the marker's outer edge at 10 + d; from 9 on it runs down
			// to row 18.
			int32 d = std::abs(i + 2 - X);
			p.SetColor({uint8(i * 9), 40, 128, 255});
			p.StrokeLine(BPoint(2 + i, 2), BPoint(2 + i, d >= 9 ? B - 2 : 9 + d));
		}
		// Edges go from the outside in: the outer pair ends 8 columns from the middle on row 18,
		// the inner pair 7, the fill 6, leaving no column between them. Both lines of a pair start
		// at the same tip, so the second one's color wins there.
		p.SetColor({255, 255, 255, 255});
		p.StrokeLine(BPoint(X, B - 10), BPoint(X + 8, B - 2));
		p.SetColor({184, 184, 184, 255});
		p.StrokeLine(BPoint(X, B - 10), BPoint(X - 8, B - 2));
		p.SetColor({216, 216, 216, 255});
		p.StrokeLine(BPoint(X, B - 9), BPoint(X + 7, B - 2));
		p.SetColor({96, 96, 96, 255});
		p.StrokeLine(BPoint(X, B - 9), BPoint(X - 7, B - 2));
		p.SetColor({1, 2, 3, 255});
		p.FillTriangle(BPoint(X, B - 8), BPoint(X + 6, B - 2), BPoint(X - 6, B - 2));
	};
	const IntRect gradient = {2, 2, 27, B - 2};
	// The scale-1 picture must be gapless itself, otherwise the scaled counts below would prove
	// nothing about scaling.
	EXPECT_EQ(Count(Draw(30, 21, 1, slider, kStale, gradient), kStale, gradient), 0);
	const PixelBuffer one = Draw(30, 21, 1, slider, kStale);
	for (int32 scale : {2, 3, 4}) {
		SCOPED_TRACE(testing::Message() << "scale " << scale);
		PixelBuffer scaled = Draw(30, 21, scale, slider, kStale, gradient);
		// The same inclusive area in device pixels: the far edge is the last pixel of the last
		// block, so column 27 at scale 2 ends at 28 * 2 - 1 = 55.
		const IntRect device = {2 * scale, 2 * scale, 28 * scale - 1, (B - 1) * scale - 1};
		EXPECT_EQ(Count(scaled, kStale, device), 0);
		if (Count(scaled, kStale, device) != 0)
			WritePpm(scaled, "marker." + std::to_string(scale) + ".ppm");
		// Smooth: the slanted edges are not the blocks of the scale-1 edges,
		// and the fill's middle and the gradient away from it are.
		PixelBuffer blocks = Blocks(one, scale);
		// Drawn again without the clip because `one` has none; a difference in clipping alone
		// could otherwise make the pictures unequal.
		scaled = Draw(30, 21, scale, slider, kStale);
		EXPECT_FALSE(Same(scaled, blocks));
		// The points lie in the fill, in the gradient left and right of the marker, and above its
		// tip. Each is read near the middle of its block, away from slanted edges that may differ.
		for (BPoint p : {BPoint(X, B - 4), BPoint(3, 10), BPoint(26, 17), BPoint(X, 5)}) {
			int32 x = int32(p.x) * scale + scale / 2;
			int32 y = int32(p.y) * scale + scale / 2;
			EXPECT_EQ(scaled.At(x, y), one.At(int32(p.x), int32(p.y))) << p.x << "," << p.y;
		}
	}
}

TEST(PainterScale, SlantedLinesCoverTheirEndBlocksAndStepByDevicePixels)
{
	struct Line
	{
		BPoint from;
		BPoint to;
	};
	// One line at 45 degrees, one mostly level that runs right to left, and one mostly upright.
	const Line lines[] = {{BPoint(2, 2), BPoint(12, 12)},
						  {BPoint(12, 2), BPoint(2, 7)},
						  {BPoint(5, 1), BPoint(8, 14)}};
	for (const Line& line : lines) {
		const Drawing draw = [&](Painter& p) { p.StrokeLine(line.from, line.to); };
		const Drawing reverse = [&](Painter& p) { p.StrokeLine(line.to, line.from); };
		for (int32 n : {2, 3}) {
			SCOPED_TRACE(testing::Message() << line.from.x << "," << line.from.y << " at " << n);
			PixelBuffer scaled = Draw(16, 16, n, draw);
			// Swapping the ends must give the same pixels, so ties in rounding cannot depend on
			// the direction of drawing.
			EXPECT_TRUE(Same(scaled, Draw(16, 16, n, reverse)));
			// Both end blocks must be filled completely: the end (12, 12) at scale 3 needs columns
			// and rows 36 to 38 black.
			for (BPoint end : {line.from, line.to})
				for (int32 dy = 0; dy < n; dy++)
					for (int32 dx = 0; dx < n; dx++)
						EXPECT_EQ(scaled.At(int32(end.x) * n + dx, int32(end.y) * n + dy), kBlack);
			// Nothing outside the blocks of the scale-1 line's neighbours.
			PixelBuffer one = Draw(16, 16, 1, draw);
			for (int32 y = 0; y < scaled.Height(); y++)
				for (int32 x = 0; x < scaled.Width(); x++) {
					if (scaled.At(x, y) != kBlack)
						continue;
					bool near = false;
					// Division gives the block holding the pixel, and the block or one of its
					// eight neighbours must be inked at scale 1. At the border the neighbour index
					// can be -1 or 16, hence the range test before At.
					for (int32 by = y / n - 1; by <= y / n + 1; by++)
						for (int32 bx = x / n - 1; bx <= x / n + 1; bx++)
							near = near || (bx >= 0 && by >= 0 && bx < 16 && by < 16 &&
											one.At(bx, by) == kBlack);
					EXPECT_TRUE(near) << x << "," << y;
				}
			EXPECT_FALSE(Same(scaled, Blocks(one, n)));
		}
	}
}

TEST(PainterScale, TrianglesGrowByHalfABlockInEitherWinding)
{
	// A right triangle's level and plumb sides fall on block edges.
	const Drawing right = [](Painter& p) {
		// Corners stand for whole blocks, so 2 to 12 spans 11 blocks; at scale 2 the plumb side
		// starts at device column 4 and the level side ends at row 25.
		p.FillTriangle(BPoint(2, 2), BPoint(2, 12), BPoint(12, 12));
	};
	const Drawing reversed = [](Painter& p) {
		p.FillTriangle(BPoint(12, 12), BPoint(2, 12), BPoint(2, 2));
	};
	const Drawing flat = [](Painter& p) {
		p.FillTriangle(BPoint(2, 3), BPoint(8, 3), BPoint(13, 3));
	};
	const Drawing level = [](Painter& p) { p.StrokeLine(BPoint(2, 3), BPoint(13, 3)); };
	for (int32 n : {2, 3}) {
		SCOPED_TRACE(testing::Message() << "scale " << n);
		PixelBuffer scaled = Draw(16, 16, n, right);
		EXPECT_TRUE(Same(scaled, Draw(16, 16, n, reversed)));
		for (int32 i = 0; i < 11 * n; i++) {
			EXPECT_EQ(scaled.At(2 * n, 2 * n + i), kBlack) << i;
			EXPECT_EQ(scaled.At(2 * n + i, 13 * n - 1), kBlack) << i;
		}
		// One device pixel beyond the plumb side, and below it one beyond the level side, must
		// stay untouched: the growth is half a block and no more.
		EXPECT_EQ(scaled.At(2 * n - 1, 8 * n), kWhite);
		EXPECT_EQ(scaled.At(8 * n, 13 * n), kWhite);
		// The hypotenuse runs through the blocks, one device step at a time.
		for (int32 k = 0; k < 8 * n; k++) {
			// The inside lies below the diagonal. At scale 2 and x = 6, row 7 must be black and
			// row 3 white; the rows between are left unchecked, since the exact edge falls there.
			int32 x = 3 * n + k;
			EXPECT_EQ(scaled.At(x, x + n - 1), kBlack) << k;
			EXPECT_EQ(scaled.At(x, x - n - 1), kWhite) << k;
		}
		EXPECT_TRUE(Same(Draw(16, 16, n, flat), Draw(16, 16, n, level)));
	}
}

TEST(PainterScale, DiscsAndRingsAreRoundOnTheDeviceGridAndNestWithoutGaps)
{
	const BRect well(0, 0, 20, 20);
	BRect inset = well;
	inset.InsetBy(1, 1);
	BRect core = well;
	core.InsetBy(2, 2);
	const Drawing disc = [&](Painter& p) { p.FillEllipse(well); };
	// The well is 21 blocks wide, and each ring takes one block off every side before the core
	// fills the rest. Each half has its own color, which lets the checks below tell which call
	// painted a pixel.
	const Drawing rings = [&](Painter& p) {
		p.SetColor({184, 184, 184, 255});
		p.StrokeArc(well, 45, 180);
		p.SetColor({255, 255, 254, 255});
		p.StrokeArc(well, 225, 180);
		p.SetColor({96, 96, 96, 255});
		p.StrokeArc(inset, 45, 180);
		p.SetColor({216, 216, 216, 255});
		p.StrokeArc(inset, 225, 180);
		p.SetColor({255, 0, 0, 255});
		p.FillEllipse(core);
	};
	const PixelBuffer oneDisc = Draw(21, 21, 1, disc);
	for (int32 n : {2, 3}) {
		SCOPED_TRACE(testing::Message() << "scale " << n);
		PixelBuffer scaled = Draw(21, 21, n, disc);
		EXPECT_FALSE(Same(scaled, Blocks(oneDisc, n)));
		const int32 size = 21 * n;
		for (int32 y = 0; y < size; y++)
			for (int32 x = 0; x < size; x++) {
				// Mirroring left to right and swapping x with y together imply the top to bottom
				// mirror as well. ASSERT ends the test at the first bad pixel, since one asymmetry
				// usually brings many.
				ASSERT_EQ(scaled.At(x, y), scaled.At(size - 1 - x, y)) << x << "," << y;
				ASSERT_EQ(scaled.At(x, y), scaled.At(y, x)) << x << "," << y;
			}
		// It touches the blocks' edges in the middle, and its outline steps by
		// device pixels where the scale-1 disc steps by blocks.
		EXPECT_EQ(scaled.At(size / 2, 0), kBlack);
		EXPECT_EQ(scaled.At(0, size / 2), kBlack);
		EXPECT_EQ(scaled.At(0, 0), kWhite);
		int32 steps = 0;
		int32 previous = -1;
		for (int32 y = 0; y < size / 2; y++) {
			// Finds the first black pixel of the row. In a picture made of blocks this position
			// moves by multiples of n, so a single other move proves a finer outline.
			int32 left = 0;
			while (left < size && scaled.At(left, y) != kBlack)
				left++;
			if (previous >= 0 && left != previous && (previous - left) % n != 0)
				steps++;
			previous = left;
		}
		EXPECT_GT(steps, 0);

		// The rings and the core cover the disc exactly, the two halves of
		// each ring split on the diagonal.
		PixelBuffer composed = Draw(21, 21, n, rings, kStale);
		for (int32 y = 0; y < size; y++)
			for (int32 x = 0; x < size; x++) {
				bool inDisc = scaled.At(x, y) == kBlack;
				// Checks both ways at once: a stale pixel inside the disc is a gap, a painted one
				// outside it is spill.
				EXPECT_EQ(composed.At(x, y) != kStale, inDisc) << x << "," << y;
				// The dividing diagonal is x + y = size - 1. One diagonal of pixels above it is
				// tolerated, so at scale 2 sums up to 39 are tested.
				if (x + y < size - 2 && composed.At(x, y) == rgb_color{255, 255, 254, 255})
					ADD_FAILURE() << "lower-right arc at " << x << "," << y;
			}
		EXPECT_EQ(composed.At(size / 2, size / 2), (rgb_color{255, 0, 0, 255}));
		// Samples go down the middle column, each ring being n pixels thick: at scale 3 rows 1 and
		// 4 from the top, then rows 61 and 58 near the bottom.
		EXPECT_EQ(composed.At(size / 2, n / 2), (rgb_color{184, 184, 184, 255}));
		EXPECT_EQ(composed.At(size / 2, n + n / 2), (rgb_color{96, 96, 96, 255}));
		EXPECT_EQ(composed.At(size / 2, size - 1 - n / 2), (rgb_color{255, 255, 254, 255}));
		EXPECT_EQ(composed.At(size / 2, size - 1 - n - n / 2), (rgb_color{216, 216, 216, 255}));
	}
}

// A partial update draws with a clip that cuts through round shapes: rows of a
// disc then lie wholly beside the clip.
TEST(PainterScale, ClippedShapesAreTheWholeShapeCutToTheClip)
{
	const Drawing shapes[] = {
		[](Painter& p) { p.FillEllipse(BRect(2, 2, 22, 22)); },
		[](Painter& p) { p.StrokeArc(BRect(2, 2, 22, 22), 45, 180); },
		[](Painter& p) { p.StrokeArc(BRect(3, 3, 21, 21), 225, 180); },
		[](Painter& p) { p.StrokeEllipse(BRect(1, 5, 23, 15)); },
		[](Painter& p) { p.StrokeLine(BPoint(1, 2), BPoint(22, 19)); },
		[](Painter& p) { p.FillTriangle(BPoint(2, 20), BPoint(12, 3), BPoint(22, 20)); },
	};
	const IntRect clips[] = {
		{13, 0, 24, 24}, // the right half
		{0, 0, 8, 24},	 // the left third
		{12, 0, 12, 24}, // one column through the middle
		{0, 11, 24, 13}, // a band across
		{23, 0, 24, 24}, // beside the shapes, nothing of them inside
	};
	for (int32 n : {2, 3}) {
		for (size_t s = 0; s < std::size(shapes); s++) {
			const PixelBuffer whole = Draw(25, 25, n, shapes[s]);
			for (const IntRect& clip : clips) {
				SCOPED_TRACE(testing::Message() << "scale " << n << ", shape " << s << ", clip "
												<< clip.left << "," << clip.top);
				// The ground is stale here but white in `whole`; that works because just the black
				// ink of `whole` is consulted.
				const PixelBuffer cut = Draw(25, 25, n, shapes[s], kStale, clip);
				const IntRect blocks = {clip.left * n, clip.top * n, (clip.right + 1) * n - 1,
										(clip.bottom + 1) * n - 1};
				int32 wrong = 0;
				for (int32 y = 0; y < cut.Height(); y++)
					for (int32 x = 0; x < cut.Width(); x++) {
						const bool inClip = blocks.Contains(x, y);
						const bool inked = whole.At(x, y) == kBlack;
						// Ink must appear exactly where the clip and the whole shape overlap.
						// Mismatches are summed so that a bad clip gives one failure rather than
						// one per pixel.
						wrong += cut.At(x, y) != (inClip && inked ? kBlack : kStale);
					}
				EXPECT_EQ(wrong, 0);
			}
		}
	}
}

// Counts rows from the first to the last inked one, inclusive, with blank rows between them
// included; a blank buffer gives 0. Pale edge pixels of smoothed glyphs count as ink too.
int32 InkHeight(const PixelBuffer& buffer)
{
	int32 top = -1;
	int32 bottom = -1;
	for (int32 y = 0; y < buffer.Height(); y++)
		for (int32 x = 0; x < buffer.Width(); x++)
			if (buffer.At(x, y) != kWhite) {
				if (top < 0)
					top = y;
				bottom = y;
			}
	return top < 0 ? 0 : bottom - top + 1;
}

TEST(PainterScale, TextIsSetAtTheScaledSize)
{
	const Drawing text = [](Painter& p) { p.DrawString("Hex 0F", -1, BPoint(3, 20), 12); };
	for (bool bitmap : {false, true}) {
		// This switch outlives the Painter and the test body, which is why it is set back after
		// the loop.
		gfx::font::ForceBitmapFont(bitmap);
		const int32 one = InkHeight(Draw(60, 30, 1, text));
		// Guards against blank text: with a height of 0 at both scales the comparisons below would
		// pass.
		ASSERT_GT(one, 5);
		for (int32 n : {2, 3}) {
			SCOPED_TRACE(testing::Message() << (bitmap ? "bitmap" : "outline") << " at " << n);
			const int32 scaled = InkHeight(Draw(60, 30, n, text));
			// Hinting may round each size on its own: within a pixel per step.
			EXPECT_GE(scaled, n * one - (n - 1));
			EXPECT_LE(scaled, n * one + (n - 1));
			if (bitmap) {
				EXPECT_EQ(scaled, n * one);
			}
		}
	}
	gfx::font::ForceBitmapFont(false);
}

} // namespace
