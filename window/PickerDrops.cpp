// Colors dropped on the picker window: on the preview or a slider they become
// the current color, on a well they fill it, elsewhere they color the background.
#include "PickerWindow.h"

#include "BackgroundView.h"
#include "ColorControl.h"
#include "ColorField.h"
#include "ColorView.h"
#include "ColorWell.h"

#include <Message.h>

void window::OnPaste(BMessage* message)
{
	rgb_color dropped;
	BPoint point;
	if (!FindColorField(message, "RGBColor", &dropped) ||
		message->FindPoint("_drop_point_", &point) != B_OK)
		return;
	point = ConvertFromScreen(point);

	if (preview->Frame().Contains(point) || slider[0]->Frame().Contains(point) ||
		slider[1]->Frame().Contains(point) || slider[2]->Frame().Contains(point)) {
		DropOnCurrentColor(dropped);
		return;
	}
	bool hitWell = false;
	for (ColorWell* target : well) {
		if (target->Frame().Contains(point)) {
			DropOnWell(target, dropped);
			hitWell = true;
		}
	}
	if (!hitWell)
		DropOnBackground(dropped);
}

void window::DropOnCurrentColor(rgb_color dropped)
{
	// Alpha alone changes nothing, not even the stored alpha.
	if (dropped.red == color.red && dropped.green == color.green && dropped.blue == color.blue)
		return;
	color = dropped;
	preview->SetViewColor(dropped);
	preview->Draw(preview->Bounds());

	const int32 channels[3] = {color.red, color.green, color.blue};
	for (ColorControl* control : slider)
		control->SetMask(color);
	for (int32 i = 0; i < 3; i++) {
		if (slider[i]->Value() != channels[i])
			slider[i]->SetValue(channels[i]);
	}
	for (ColorControl* control : slider)
		control->Draw(control->Bounds());
	for (ColorControl* control : slider)
		control->Invoke();
}

void window::DropOnWell(ColorWell* target, rgb_color dropped)
{
	target->SetColor(dropped);
	target->Draw(target->Bounds());
}

void window::DropOnBackground(rgb_color dropped)
{
	background->SetViewColor(dropped);
	background->Invalidate();
	// These blend their bevels with the background's color.
	preview->Draw(preview->Bounds());
	for (ColorControl* control : slider)
		control->Draw(control->Bounds());
	ShowInInfo();
}
