#ifndef QUELVA_COLOR_SPACE_H
#define QUELVA_COLOR_SPACE_H

#include <GraphicsDefs.h>

#include <array>

// Three components of a color in one model, in that model's usual units:
// sRGB 0..1, hue in degrees, saturation and the like 0..1, Lab L 0..100.
using ColorTriple = std::array<double, 3>;

ColorTriple RgbFromColor(rgb_color color);
// Clipped to the sRGB gamut and rounded half up to 8 bits.
rgb_color ColorFromRgb(const ColorTriple& rgb, uint8 alpha);

// Hue 0 where the model leaves it undefined (grays).
ColorTriple HslFromRgb(const ColorTriple& rgb);
ColorTriple RgbFromHsl(const ColorTriple& hsl);
ColorTriple HsvFromRgb(const ColorTriple& rgb);
ColorTriple RgbFromHsv(const ColorTriple& hsv);
// Hue, whiteness, blackness.
ColorTriple HwbFromRgb(const ColorTriple& rgb);
ColorTriple RgbFromHwb(const ColorTriple& hwb);

// Cyan, magenta, yellow and black, each 0..1, by the naive device-free rule.
using ColorQuad = std::array<double, 4>;
ColorQuad CmykFromRgb(const ColorTriple& rgb);
ColorTriple RgbFromCmyk(const ColorQuad& cmyk);

// CIE Lab on the D50 white, reached from sRGB's D65 by Bradford adaptation.
ColorTriple LabFromRgb(const ColorTriple& rgb);
ColorTriple RgbFromLab(const ColorTriple& lab);
ColorTriple OklabFromRgb(const ColorTriple& rgb);
ColorTriple RgbFromOklab(const ColorTriple& oklab);
// Lightness, chroma, hue in degrees.
ColorTriple OklchFromRgb(const ColorTriple& rgb);
ColorTriple RgbFromOklch(const ColorTriple& oklch);

// WCAG's relative luminance, 0..1.
double RelativeLuminance(rgb_color color);

#endif
