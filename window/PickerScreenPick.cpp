// Taking the current color from anywhere on the screen: the menu item and
// Ctrl+P start a pick, the preview shows what is under the pointer meanwhile,
// and the color taken goes the way of a color dropped on the preview.
#include "PickerWindow.h"

#include "ColorView.h"

#include <ColorPick.h>
#include <MenuItem.h>
#include <Message.h>
#include <PopUpMenu.h>

namespace {

bool FindPickedColor(const BMessage* message, rgb_color* color)
{
	const void* data = NULL;
	ssize_t size = 0;
	if (message->FindData("RGBColor", B_RGB_COLOR_TYPE, &data, &size) != B_OK || size < 4)
		return false;
	const uint8* bytes = static_cast<const uint8*>(data);
	*color = rgb_color{bytes[0], bytes[1], bytes[2], bytes[3]};
	return true;
}

} // namespace

void window::AddPickItem()
{
	pickItem = new BMenuItem("Pick from Screen", new BMessage(MSG_PICK), 'P', 0);
	menu->AddItem(pickItem);
	pickItem->SetTarget(this, NULL);
	AddShortcut('P', B_COMMAND_KEY, new BMessage(MSG_PICK));
}

void window::OnPick(BMessage*)
{
	start_color_pick(this);
}

void window::OnPickLook(BMessage* message)
{
	rgb_color look;
	if (!FindPickedColor(message, &look))
		return;
	preview->SetViewColor(look);
	preview->Draw(preview->Bounds());
}

void window::OnPicked(BMessage* message)
{
	// The preview may still show the last look; a pick of the current color
	// changes nothing else.
	OnPickCancelled(message);
	rgb_color picked;
	if (FindPickedColor(message, &picked))
		DropOnCurrentColor(picked);
}

void window::OnPickCancelled(BMessage*)
{
	preview->SetViewColor(color);
	preview->Draw(preview->Bounds());
}
