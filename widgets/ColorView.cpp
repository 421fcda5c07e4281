#include "ColorView.h"

ColorView::ColorView(BRect frame) : BView(frame, "", B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW) {}

ColorView::~ColorView() {}

void ColorView::Draw(BRect) {}

void ColorView::MouseDown(BPoint) {}
