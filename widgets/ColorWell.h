#ifndef WIDGETS_COLOR_WELL_H
#define WIDGETS_COLOR_WELL_H

#include <View.h>

// A round well holding one color, drawn as a disc in a sunken ring; a press
// drags the color out.
class ColorWell : public BView
{
public:
	ColorWell(BRect frame);
	~ColorWell() override;

	void Draw(BRect updateRect) override;
	void MouseDown(BPoint where) override;
	void GetAccessibleInfo(accessible_info* info) const override;

	rgb_color GetColor() const { return color; }
	// Keeps the alpha. Neither setter redraws.
	void SetColor(uchar red, uchar green, uchar blue);
	void SetColor(rgb_color color);

	rgb_color color;
};

#endif
