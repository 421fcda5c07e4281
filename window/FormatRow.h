#ifndef QUELVA_FORMAT_ROW_H
#define QUELVA_FORMAT_ROW_H

#include "ColorFormat.h"

#include <String.h>
#include <View.h>

// One line of the Color Info window: a format's name and the current color
// in it. A click (or Return) asks for a copy of the text, a secondary click
// (or Space) asks to make the format the one Copy Color uses; the window
// decides. The up and down arrows move the focus between rows.
class FormatRow : public BView
{
public:
	FormatRow(BRect frame, color_format format);

	void Draw(BRect updateRect) override;
	void MouseDown(BPoint where) override;
	void KeyDown(const char* bytes, int32 numBytes) override;
	void MakeFocus(bool focus = true) override;
	void GetAccessibleInfo(accessible_info* info) const override;

	color_format Format() const { return fFormat; }
	const BString& Text() const { return fText; }
	void SetText(const BString& text);
	bool IsChosen() const { return fChosen; }
	void SetChosen(bool chosen);

	static constexpr float kHeight = 18;

private:
	void Ask(uint32 what);
	void FocusSibling(bool down);

	color_format fFormat;
	BString fText;
	float fTextWidth = 0;
	bool fChosen = false;
};

#endif
