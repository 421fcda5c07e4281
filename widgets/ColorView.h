#ifndef WIDGETS_COLOR_VIEW_H
#define WIDGETS_COLOR_VIEW_H

#include <View.h>

// The preview swatch: shows its own view color in a sunken frame, and drags
// it out on a press.
class ColorView : public BView
{
public:
	ColorView(BRect frame);
	~ColorView() override;

	void Draw(BRect updateRect) override;
	void MouseDown(BPoint where) override;
	void GetAccessibleInfo(accessible_info* info) const override;
};

#endif
