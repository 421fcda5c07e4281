// Taking the current color from anywhere on the screen: the menu item and
// Ctrl+P start a pick, the preview shows what is under the pointer meanwhile,
// and the color taken goes the way of a color dropped on the preview.
#include "PickerWindow.h"

#include "ColorField.h"
#include "ColorView.h"

#include <Catalog.h>
#include <ColorPick.h>
#include <MenuItem.h>
#include <Message.h>
#include <PopUpMenu.h>

void window::AddPickItem()
{
	pickItem = new BMenuItem(B_TRANSLATE("Pick from Screen"), new BMessage(MSG_PICK), 'P', 0);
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
	if (!FindColorField(message, "RGBColor", &look))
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
	if (FindColorField(message, "RGBColor", &picked))
		DropOnCurrentColor(picked);
}

void window::OnPickCancelled(BMessage*)
{
	preview->SetViewColor(color);
	preview->Draw(preview->Bounds());
}
