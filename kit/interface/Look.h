#ifndef KIT_LOOK_H
#define KIT_LOOK_H

// The colors and bevels the kit's own controls, menus and alerts share.

#include <GraphicsDefs.h>
#include <Rect.h>

class BView;

namespace kit::look {

constexpr rgb_color kPanel = {216, 216, 216, 255};
constexpr rgb_color kShadow = {152, 152, 152, 255};
constexpr rgb_color kDarkShadow = {96, 96, 96, 255};
constexpr rgb_color kLight = {255, 255, 255, 255};
constexpr rgb_color kField = {255, 255, 255, 255};
constexpr rgb_color kText = {0, 0, 0, 255};
constexpr rgb_color kDisabledText = {144, 144, 144, 255};
constexpr rgb_color kHighlight = {184, 184, 184, 255};
constexpr rgb_color kSelection = {176, 196, 230, 255};
constexpr rgb_color kKeyboardNavigation = {0, 0, 229, 255};

// In the built-in face, four digits and a point fit a field 31 pixels wide.
constexpr float kFontSize = 12;

// A one-pixel bevel on the rectangle's edges: `topLeft` on the top and left
// lines, `bottomRight` on the others.
void StrokeBevel(BView* view, BRect rect, rgb_color topLeft, rgb_color bottomRight);

// The text height of the view's font, rounded up to whole pixels.
float TextHeight(const BView* view);

} // namespace kit::look

#endif
