// The picker window's handlers for its own messages and the About and quit
// requests; drops are in PickerDrops.cpp.
#include "PickerWindow.h"

#include "ColorControl.h"
#include "ColorView.h"
#include "Notation.h"

#include <Application.h>
#include <ColorPick.h>
#include <MenuItem.h>
#include <Message.h>
#include <PopUpMenu.h>
#include <TextControl.h>

namespace {

// Gives a reference, so OnColor can write one channel of the window's color in place; an index
// other than 0 or 1 yields blue.
uint8& Channel(rgb_color& color, int32 index)
{
	return index == 0 ? color.red : index == 1 ? color.green : color.blue;
}

} // namespace

void window::StepFocusedSlider(bool up)
{
	ColorControl* focused = NULL;
	for (ColorControl* candidate : slider) {
		if (candidate->IsFocus()) {
			focused = candidate;
			break;
		}
	}
	if (focused == NULL)
		return;

	int32 value = focused->Value();
	if (up ? value == 255 : value == 0)
		return;
	// The limit is tested before the step, so the value stays within 0 to 255: going up, 244
	// becomes 254 and 250 becomes 255; going down, 7 becomes 0.
	if (up)
		value = value >= 245 ? 255 : value + 10;
	else
		value = value <= 10 ? 0 : value - 10;
	focused->SetValue(value);
	focused->Invoke();
}

void window::OnLeft(BMessage*)
{
	StepFocusedSlider(false);
}

void window::OnRight(BMessage*)
{
	StepFocusedSlider(true);
}

void window::OnMode(BMessage* message)
{
	int32 index = 0;
	if (message->FindInt32("index", &index) != B_OK || index == mode)
		return;
	// Only three notations exist; any other index would run off modeItem.
	if (index < MODE_FLOAT || index > MODE_INTEGER)
		return;

	// Until the first MSG_MODE arrives, mode is MODE_NONE, which has no item to unmark.
	if (mode >= MODE_FLOAT && mode <= MODE_INTEGER)
		modeItem[mode]->SetMarked(false);
	mode = index;
	modeItem[mode]->SetMarked(true);
	for (BTextControl* field : entry)
		SetNotationFilter(field->TextView(), mode);
	// The texts are made from color, not from the old texts, so typing not yet committed is
	// replaced.
	for (int32 i = 0; i < 3; i++)
		entry[i]->SetText(FormatChannel(Channel(color, i), mode).String());
}

void window::OnText(BMessage* message)
{
	void* source = NULL;
	if (message->FindPointer("source", &source) != B_OK)
		return;
	for (int32 i = 0; i < 3; i++) {
		// Addresses are compared as BControl pointers, because an object with several base classes
		// can have a different address for each.
		if (source != static_cast<BControl*>(entry[i]))
			continue;
		slider[i]->SetValue(ParseChannel(entry[i]->Text(), mode));
		// The slider's MSG_COLOR leads to OnColor, which stores the channel and rewrites this
		// field in the current notation.
		slider[i]->Invoke();
		return;
	}
}

void window::OnColor(BMessage* message)
{
	int32 value = 0;
	void* source = NULL;
	message->FindInt32("be:value", &value);
	message->FindPointer("source", &source);

	for (int32 i = 0; i < 3; i++) {
		if (source != static_cast<BControl*>(slider[i]))
			continue;
		Channel(color, i) = uint8(value & 0xFF);
		// The moving slider keeps its own mask: only the other two follow.
		ColorControl* first = slider[i == 0 ? 1 : 0];
		ColorControl* second = slider[i == 2 ? 1 : 2];
		first->SetMask(color);
		second->SetMask(color);
		first->Draw(first->Bounds());
		second->Draw(second->Bounds());
		entry[i]->SetText(FormatChannel(value, mode).String());
		break;
	}
	preview->SetViewColor(color);
	preview->Draw(preview->Bounds());
	ShowInInfo();
}

void window::OnMenu(BMessage* message)
{
	BPoint point;
	if (message->FindPoint("point", &point) != B_OK)
		return;
	pickItem->SetEnabled(color_pick_available());
	// The chosen item delivers its own message, and the call returns without waiting for the
	// choice.
	menu->Go(point, true, false, true);
}

void window::OnAbout(BMessage*)
{
	be_app->PostMessage(B_ABOUT_REQUESTED);
}

void window::OnQuit(BMessage*)
{
	// This ends in BWindow::Quit, which deletes the window, so no member may be used afterwards.
	Quit();
}
