#ifndef WIDGETS_BEVEL_GRAYS_H
#define WIDGETS_BEVEL_GRAYS_H

#include <GraphicsDefs.h>
#include <Rect.h>

#include <optional>

class BView;

// The grays of the sunken bevels around the widgets.
inline constexpr rgb_color g96 = {96, 96, 96, 255};
inline constexpr rgb_color g184 = {184, 184, 184, 255};
inline constexpr rgb_color g216 = {216, 216, 216, 255};
inline constexpr rgb_color g255 = {255, 255, 255, 255};

// Halfway between the two, channel by channel, rounding down; alpha is the gray's.
rgb_color BlendColor(rgb_color gray, rgb_color other);

// The view color of the widget's parent, read once per Draw; none without a parent.
std::optional<rgb_color> ParentColor(const BView* widget);

// A bevel gray toned toward the parent's color, or the plain gray without one.
rgb_color Tone(rgb_color gray, std::optional<rgb_color> parent);

// The two-pixel sunken frame around `rect`: dark on the top and left, light on
// the bottom and right. Leaves the inside alone.
void DrawSunkenFrame(BView* view, BRect rect, std::optional<rgb_color> parent);

#endif
