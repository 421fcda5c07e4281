// Taking the current color from anywhere on the screen: the menu item and
// Ctrl+P start a pick, the preview shows what is under the pointer meanwhile,
// and the color taken goes the way of a color dropped on the preview. A pick
// that could not go on says why in an alert.
#include "PickerWindow.h"

#include "ColorField.h"
#include "ColorView.h"

#include <Alert.h>
#include <Catalog.h>
#include <ColorPick.h>
#include <MenuItem.h>
#include <Message.h>
#include <PopUpMenu.h>
#include <String.h>

void window::AddPickItem()
{
	pickItem = new BMenuItem(B_TRANSLATE("Pick from Screen"), new BMessage(MSG_PICK), 'P', 0);
	menu->AddItem(pickItem);
	pickItem->SetTarget(this, NULL);
	AddShortcut('P', B_COMMAND_KEY, new BMessage(MSG_PICK));
}

namespace {

void ShowPickFailure(const char* reason)
{
	BString text(B_TRANSLATE("No color can be picked from the screen.\n\n"));
	text << reason;
	(new BAlert(B_TRANSLATE("Pick from Screen"), text.String(), B_TRANSLATE("OK"), NULL, NULL,
				B_WIDTH_AS_USUAL, B_WARNING_ALERT))
		->Go(NULL);
}

} // namespace

void window::OnPick(BMessage*)
{
	// Ctrl+P works while the menu item is disabled: say why nothing happens.
	if (start_color_pick(this) == B_NOT_ALLOWED)
		ShowPickFailure(B_TRANSLATE("This desktop offers no way to read the screen."));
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

void window::OnPickCancelled(BMessage* message)
{
	preview->SetViewColor(color);
	preview->Draw(preview->Bounds());
	const char* reason = NULL;
	if (message->FindString("reason", &reason) == B_OK)
		ShowPickFailure(reason);
}
