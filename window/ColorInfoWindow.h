#ifndef QUELVA_COLOR_INFO_WINDOW_H
#define QUELVA_COLOR_INFO_WINDOW_H

#include "ColorFormat.h"

#include <GraphicsDefs.h>
#include <Messenger.h>
#include <String.h>
#include <Window.h>

class BTextControl;
class ContrastRow;
class FormatRow;

// What the picker and the Color Info window say to each other. The two only
// post messages, so neither ever waits for the other's lock.
enum : uint32 {
	// To the info window.
	MSG_INFO_SHOW = 'ishw',	 // "color", "back": the picker's colors now
	MSG_INFO_RAISE = 'irse', // the menu item again: come to the front
	MSG_ROW_COPY = 'rcpy',	 // "format": a row was clicked, its text to the clipboard
	MSG_ROW_CHOOSE = 'rcho', // "format": that row becomes the one Copy Color uses
	// To the picker.
	MSG_INFO_CLOSED = 'icls', // the user closed the info window
	MSG_INFO_FORMAT = 'ifmt', // "format": the format Copy Color uses from now on
	MSG_INFO_ENTERED = 'ient' // "RGBColor": a color typed in the info window
};

// The current color in every format, its contrast against the picker's
// background, white and black, and a field that takes a color as text.
class ColorInfoWindow : public BWindow
{
public:
	ColorInfoWindow(BPoint where, rgb_color color, rgb_color back, color_format chosen,
					const BMessenger& picker);

	void MessageReceived(BMessage* message) override;
	void DispatchMessage(BMessage* message, BHandler* handler) override;
	void Quit() override;

	// Reached by the tests.
	BTextControl* Entry() const { return fEntry; }
	FormatRow* Row(color_format format) const { return fRows[format]; }
	ContrastRow* Contrast(int32 index) const { return fContrast[index]; }
	bool IsRefused() const { return fRefused; }

private:
	void BuildRows(BView* top, float* y);
	void BuildContrast(BView* top, float* y);
	void Follow(rgb_color color, rgb_color back);

	void OnShow(BMessage* message);
	void OnRaise(BMessage* message);
	void OnRowCopy(BMessage* message);
	void OnRowChoose(BMessage* message);
	void OnEntered();
	void SetRefused(bool refused);

	BMessenger fPicker;
	rgb_color fColor;
	rgb_color fBack;
	BTextControl* fEntry;
	FormatRow* fRows[FORMAT_COUNT];
	ContrastRow* fContrast[3];
	bool fRefused = false;
	BString fRefusedText; // the field's text when it was refused
};

#endif
