#ifndef WIDGETS_FOCUS_MARK_H
#define WIDGETS_FOCUS_MARK_H

class BView;

// The frame a focused preview or well draws over its edge, in the kit's
// navigation color, as the kit's own text fields do. Nothing when the view
// does not have the keyboard.
void DrawFocusMark(BView* view);

#endif
