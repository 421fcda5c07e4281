// Conversions between sRGB and the models colors are written in, with the
// constants of CSS Color 4 so that the numbers match what browsers compute.
#include "ColorSpace.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using Matrix = std::array<ColorTriple, 3>;

// Linear sRGB to CIE XYZ on the D65 white, and back.
constexpr Matrix kSrgbToXyz = {{
	{506752.0 / 1228815, 87881.0 / 245763, 12673.0 / 70218},
	{87098.0 / 409605, 175762.0 / 245763, 12673.0 / 175545},
	{7918.0 / 409605, 87881.0 / 737289, 1001167.0 / 1053270},
}};
constexpr Matrix kXyzToSrgb = {{
	{12831.0 / 3959, -329.0 / 214, -1974.0 / 3959},
	{-851781.0 / 878810, 1648619.0 / 878810, 36519.0 / 878810},
	{705.0 / 12673, -2585.0 / 12673, 705.0 / 667},
}};

// Bradford chromatic adaptation between the D65 and D50 whites.
constexpr Matrix kD65ToD50 = {{
	{1.0479297925449969, 0.022946870601609652, -0.05019226628920524},
	{0.02962780877005599, 0.9904344267538799, -0.017073799063418826},
	{-0.009243040646204504, 0.015055191490298152, 0.7518742814281371},
}};
constexpr Matrix kD50ToD65 = {{
	{0.955473421488075, -0.02309845494876471, 0.06325924320057072},
	{-0.0283697093338637, 1.0099953980813041, 0.021041441191917323},
	{0.012314014864481998, -0.020507649298898964, 1.330365926242124},
}};
// From the D50 chromaticity x = 0.3457, y = 0.3585, scaled to Y = 1: X is x / y, about 0.9643, and
// Z is (1 - x - y) / y, about 0.8251.
constexpr ColorTriple kD50White = {0.3457 / 0.3585, 1.0, (1.0 - 0.3457 - 0.3585) / 0.3585};

// OKLab: XYZ (D65) to cone responses, their cube roots to Lab, and back.
constexpr Matrix kXyzToLms = {{
	{0.8190224379967030, 0.3619062600528904, -0.1288737815209879},
	{0.0329836539323885, 0.9292868615863434, 0.0361446663506424},
	{0.0481771893596242, 0.2642395317527308, 0.6335478284694309},
}};
// But for rounding, the first row adds up to 1 and the other two to 0, so three equal responses
// give lightness alone, with a and b at 0.
constexpr Matrix kLmsToOklab = {{
	{0.2104542683093140, 0.7936177747023054, -0.0040720430116193},
	{1.9779985324311684, -2.4285922420485799, 0.4505937096174110},
	{0.0259040424655478, 0.7827717124575296, -0.8086757549230774},
}};
constexpr Matrix kLmsToXyz = {{
	{1.2268798758459243, -0.5578149944602171, 0.2813910456659647},
	{-0.0405757452148008, 1.1122868032803170, -0.0717110580655164},
	{-0.0763729366746601, -0.4214933324022432, 1.5869240198367816},
}};
constexpr Matrix kOklabToLms = {{
	{1.0, 0.3963377773761749, 0.2158037573099136},
	{1.0, -0.1055613458156586, -0.0638541728258133},
	{1.0, -0.0894841775298119, -1.2914855480194092},
}};

// Where Lab's cube root gives way to a straight line, (6/29)^3 or about 0.00886. With the slope
// below, both branches of LabCompress give 24/116 there; changing one constant alone would put a
// step in the curve. Their product is 8, the L at the joint.
constexpr double kLabEpsilon = 216.0 / 24389;
constexpr double kLabKappa = 24389.0 / 27;

ColorTriple Multiply(const Matrix& m, const ColorTriple& v)
{
	ColorTriple out;
	for (int i = 0; i < 3; i++)
		out[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2];
	return out;
}

// The sRGB transfer curve, odd-symmetric so that colors outside the gamut
// keep their sign on the way through.
double ToLinear(double c)
{
	// The power needs the magnitude: std::pow of a negative base with the exponent 2.4 is NaN.
	const double magnitude = std::fabs(c);
	const double linear =
		magnitude <= 0.04045 ? magnitude / 12.92 : std::pow((magnitude + 0.055) / 1.055, 2.4);
	return std::copysign(linear, c);
}

double FromLinear(double c)
{
	// Undoes ToLinear: 0.0031308 * 12.92 is about 0.04045, so both functions change branch at the
	// same color.
	const double magnitude = std::fabs(c);
	const double encoded =
		magnitude <= 0.0031308 ? magnitude * 12.92 : 1.055 * std::pow(magnitude, 1 / 2.4) - 0.055;
	return std::copysign(encoded, c);
}

ColorTriple LinearFromRgb(const ColorTriple& rgb)
{
	return {ToLinear(rgb[0]), ToLinear(rgb[1]), ToLinear(rgb[2])};
}

ColorTriple RgbFromLinear(const ColorTriple& linear)
{
	return {FromLinear(linear[0]), FromLinear(linear[1]), FromLinear(linear[2])};
}

double NormalizedHue(double hue)
{
	// fmod keeps the sign of its argument, so -30 stays -30 and needs a turn added to become 330;
	// 750 becomes 30.
	hue = std::fmod(hue, 360.0);
	return hue < 0 ? hue + 360 : hue;
}

// The hue of the hexagonal models, 0 when the color is a gray.
double HexHue(const ColorTriple& rgb)
{
	const auto [r, g, b] = rgb;
	const double max = std::max({r, g, b});
	const double delta = max - std::min({r, g, b});
	if (delta <= 0)
		return 0;
	double sector;
	// `max` is a copy of one channel, so comparing exactly is enough. With red largest and blue
	// above green the quotient is negative, hence the 6: (1, 0, 0.5) gives -0.5 + 6 = 5.5, or 330
	// degrees.
	if (max == r)
		sector = (g - b) / delta + (g < b ? 6 : 0);
	else if (max == g)
		sector = (b - r) / delta + 2;
	else
		sector = (r - g) / delta + 4;
	return NormalizedHue(sector * 60);
}

double LabCompress(double t)
{
	return t > kLabEpsilon ? std::cbrt(t) : (kLabKappa * t + 16) / 116;
}

double LabExpand(double f)
{
	const double cube = f * f * f;
	// The cube is held against the same threshold as in LabCompress, so a value goes back through
	// the branch it came by.
	return cube > kLabEpsilon ? cube : (116 * f - 16) / kLabKappa;
}

ColorTriple PolarFromLab(const ColorTriple& lab)
{
	const double chroma = std::hypot(lab[1], lab[2]);
	// atan2 takes b before a and gives -180 to 180 degrees, so the negative half still has to be
	// wrapped.
	const double hue = NormalizedHue(std::atan2(lab[2], lab[1]) * 180 / std::numbers::pi);
	return {lab[0], chroma, hue};
}

ColorTriple LabFromPolar(const ColorTriple& lch)
{
	const double radians = lch[2] * std::numbers::pi / 180;
	return {lch[0], lch[1] * std::cos(radians), lch[1] * std::sin(radians)};
}

} // namespace

ColorTriple RgbFromColor(rgb_color color)
{
	return {color.red / 255.0, color.green / 255.0, color.blue / 255.0};
}

rgb_color ColorFromRgb(const ColorTriple& rgb, uint8 alpha)
{
	uint8 channels[3];
	// Clamping must come before the cast, since converting a double outside the range of uint8 is
	// undefined. The top stays in range: 1.0 gives floor(255.5) = 255.
	for (int i = 0; i < 3; i++) {
		// NaN fails both comparisons of clamp's bounds; take it as 0.
		const double value = std::isnan(rgb[i]) ? 0 : std::clamp(rgb[i], 0.0, 1.0);
		// The margin keeps a half written in decimal (12.5 of 255) a half
		// after the division by 255.
		channels[i] = uint8(std::floor(value * 255 + 0.5 + 1e-9));
	}
	return rgb_color{channels[0], channels[1], channels[2], alpha};
}

ColorTriple HslFromRgb(const ColorTriple& rgb)
{
	const double max = std::max({rgb[0], rgb[1], rgb[2]});
	const double min = std::min({rgb[0], rgb[1], rgb[2]});
	const double lightness = (max + min) / 2;
	// The most `max` can rise above this lightness. (0.8, 0.4, 0.4) has lightness 0.6, so 0.2 out
	// of 0.4 gives saturation 0.5. It is 0 for black and white, which get saturation 0 instead of
	// a division by zero.
	const double denominator = std::min(lightness, 1 - lightness);
	const double saturation = denominator <= 0 ? 0 : (max - lightness) / denominator;
	return {HexHue(rgb), saturation, lightness};
}

ColorTriple RgbFromHsl(const ColorTriple& hsl)
{
	const double hue = NormalizedHue(hsl[0]);
	const double s = hsl[1];
	const double l = hsl[2];
	// Half the spread of the channels, which run from l - a to l + a.
	const double a = s * std::min(l, 1 - l);
	ColorTriple rgb;
	const double offsets[3] = {0, 8, 4};
	for (int i = 0; i < 3; i++) {
		// One trapezoid curve serves all three channels, shifted by the offsets in steps of 30
		// degrees. Hue 120 gives k = 4, 0, 8 and factors 1, -1, 1: red and blue at l - a, green at
		// l + a.
		const double k = std::fmod(offsets[i] + hue / 30, 12);
		rgb[i] = l - a * std::max(-1.0, std::min({k - 3, 9 - k, 1.0}));
	}
	return rgb;
}

ColorTriple HsvFromRgb(const ColorTriple& rgb)
{
	const double max = std::max({rgb[0], rgb[1], rgb[2]});
	const double min = std::min({rgb[0], rgb[1], rgb[2]});
	return {HexHue(rgb), max <= 0 ? 0 : (max - min) / max, max};
}

ColorTriple RgbFromHsv(const ColorTriple& hsv)
{
	const double v = hsv[2];
	// The midpoint of the largest channel v and the smallest, v * (1 - s). Saturation 0.5 and
	// value 0.8 give lightness 0.6 and HSL saturation 0.2 / 0.4 = 0.5.
	const double lightness = v * (1 - hsv[1] / 2);
	const double denominator = std::min(lightness, 1 - lightness);
	const double saturation = denominator <= 0 ? 0 : (v - lightness) / denominator;
	return RgbFromHsl({hsv[0], saturation, lightness});
}

ColorTriple HwbFromRgb(const ColorTriple& rgb)
{
	const double max = std::max({rgb[0], rgb[1], rgb[2]});
	const double min = std::min({rgb[0], rgb[1], rgb[2]});
	return {HexHue(rgb), min, 1 - max};
}

ColorTriple RgbFromHwb(const ColorTriple& hwb)
{
	const double white = hwb[1];
	const double black = hwb[2];
	// No room is left for the hue, so the two shares are scaled to add up to 1: white 0.6 with
	// black 0.9 is the gray 0.4.
	if (white + black >= 1) {
		const double gray = white / (white + black);
		return {gray, gray, gray};
	}
	// The pure hue spans 0 to 1 and is squeezed into white to 1 - black: with 0.2 and 0.4, into
	// 0.2 to 0.6.
	ColorTriple rgb = RgbFromHsl({hwb[0], 1, 0.5});
	for (double& c : rgb)
		c = c * (1 - white - black) + white;
	return rgb;
}

ColorQuad CmykFromRgb(const ColorTriple& rgb)
{
	const double max = std::max({rgb[0], rgb[1], rgb[2]});
	if (max <= 0)
		return {0, 0, 0, 1};
	// Black takes up what the largest channel lacks, so that channel needs no ink: (0.8, 0.4, 0.2)
	// becomes 0, 0.5, 0.75, 0.2.
	return {(max - rgb[0]) / max, (max - rgb[1]) / max, (max - rgb[2]) / max, 1 - max};
}

ColorTriple RgbFromCmyk(const ColorQuad& cmyk)
{
	const double keep = 1 - cmyk[3];
	return {(1 - cmyk[0]) * keep, (1 - cmyk[1]) * keep, (1 - cmyk[2]) * keep};
}

ColorTriple LabFromRgb(const ColorTriple& rgb)
{
	// The matrices work on linear light only, and the adaptation has to precede the division by
	// the D50 white; then white comes out as L 100 with a and b at 0.
	const ColorTriple xyz = Multiply(kD65ToD50, Multiply(kSrgbToXyz, LinearFromRgb(rgb)));
	ColorTriple f;
	for (int i = 0; i < 3; i++)
		f[i] = LabCompress(xyz[i] / kD50White[i]);
	return {116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2])};
}

ColorTriple RgbFromLab(const ColorTriple& lab)
{
	const double fy = (lab[0] + 16) / 116;
	const double fx = fy + lab[1] / 500;
	const double fz = fy - lab[2] / 200;
	// The branch is chosen by L itself, at 8: L 50 gives (66/116)^3, about 0.184, while L 4 gives
	// 4 / 903.3, about 0.0044.
	const double y = lab[0] > kLabKappa * kLabEpsilon ? fy * fy * fy : lab[0] / kLabKappa;
	const ColorTriple xyz = {LabExpand(fx) * kD50White[0], y * kD50White[1],
							 LabExpand(fz) * kD50White[2]};
	return RgbFromLinear(Multiply(kXyzToSrgb, Multiply(kD50ToD65, xyz)));
}

ColorTriple OklabFromRgb(const ColorTriple& rgb)
{
	ColorTriple lms = Multiply(kXyzToLms, Multiply(kSrgbToXyz, LinearFromRgb(rgb)));
	// cbrt takes the negative responses that colors outside the gamut can give; a std::pow with
	// 1/3 would return NaN.
	for (double& c : lms)
		c = std::cbrt(c);
	return Multiply(kLmsToOklab, lms);
}

ColorTriple RgbFromOklab(const ColorTriple& oklab)
{
	ColorTriple lms = Multiply(kOklabToLms, oklab);
	for (double& c : lms)
		c = c * c * c;
	// Nothing is clipped here: channels may fall outside 0..1 until ColorFromRgb clamps them.
	return RgbFromLinear(Multiply(kXyzToSrgb, Multiply(kLmsToXyz, lms)));
}

ColorTriple OklchFromRgb(const ColorTriple& rgb)
{
	return PolarFromLab(OklabFromRgb(rgb));
}

ColorTriple RgbFromOklch(const ColorTriple& oklch)
{
	return RgbFromOklab(LabFromPolar(oklch));
}

double RelativeLuminance(rgb_color color)
{
	const ColorTriple linear = LinearFromRgb(RgbFromColor(color));
	// The weights apply to linear light and add up to 1, so white gives 1 and pure red 0.2126.
	return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2];
}
