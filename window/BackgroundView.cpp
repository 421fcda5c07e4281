/*
 * Turns a secondary-button press into a MSG_MENU message posted to the window, with the point in
 * screen coordinates; other presses do nothing.
 */
#include "BackgroundView.h"

#include "PickerWindow.h"

#include <Message.h>
#include <Window.h>

myView::myView(BRect frame, const char* name, uint32 resizingMode, uint32 flags)
	: BView(frame, name, resizingMode, flags)
{
}

myView::~myView() = default;

void myView::MouseDown(BPoint where)
{
	BPoint point;
	uint32 buttons = 0;
	GetMouse(&point, &buttons, true);
	if (Window() == NULL || (buttons & B_SECONDARY_MOUSE_BUTTON) == 0)
		return;
	BMessage message(MSG_MENU);
	message.AddPoint("point", ConvertToScreen(where));
	Window()->PostMessage(&message);
}
