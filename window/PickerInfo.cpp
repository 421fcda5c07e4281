// The picker's side of the Color Info window: the menu item and Ctrl+I that
// open it, the colors posted to it whenever the current or the background
// color changes, and what it sends back. A color typed there goes the way
// of a color dropped on the preview.
#include "PickerWindow.h"

#include "BackgroundView.h"
#include "ColorField.h"
#include "ColorInfoWindow.h"

#include <Catalog.h>
#include <MenuItem.h>
#include <Message.h>
#include <PopUpMenu.h>

#include <utility>

namespace {

// Beside the picker, level with its top.
constexpr float kInfoGap = 12;

} // namespace

void window::AddInfoItem()
{
	BMenuItem* item = new BMenuItem(B_TRANSLATE("Color Info..."), new BMessage(MSG_INFO), 'I', 0);
	menu->AddItem(item);
	item->SetTarget(this, NULL);
	AddShortcut('I', B_COMMAND_KEY, new BMessage(MSG_INFO));
}

bool window::HandleInfoMessage(BMessage* message)
{
	using Handler = void (window::*)(BMessage*);
	static const std::pair<uint32, Handler> kHandlers[] = {
		{MSG_INFO, &window::OnInfo},
		{MSG_INFO_CLOSED, &window::OnInfoClosed},
		{MSG_INFO_FORMAT, &window::OnInfoFormat},
		{MSG_INFO_ENTERED, &window::OnInfoEntered},
	};
	for (const auto& [what, handler] : kHandlers) {
		if (message->what == what) {
			(this->*handler)(message);
			return true;
		}
	}
	return false;
}

void window::ShowInInfo()
{
	if (!infoOpen)
		return;
	BMessage show(MSG_INFO_SHOW);
	AddColorField(&show, "color", color);
	AddColorField(&show, "back", background->ViewColor());
	info.SendMessage(&show);
}

void window::OnInfo(BMessage*)
{
	if (info.IsValid()) {
		info.SendMessage(MSG_INFO_RAISE);
		return;
	}
	const BRect frame = Frame();
	ColorInfoWindow* opened =
		new ColorInfoWindow(BPoint(frame.right + kInfoGap, frame.top), color,
							background->ViewColor(), copyFormat, BMessenger(this));
	info = BMessenger(NULL, opened);
	infoOpen = true;
	opened->Show();
}

void window::OnInfoClosed(BMessage*)
{
	infoOpen = false;
}

void window::OnInfoFormat(BMessage* message)
{
	int32 format = 0;
	if (message->FindInt32("format", &format) == B_OK && format >= 0 && format < FORMAT_COUNT)
		copyFormat = color_format(format);
}

void window::OnInfoEntered(BMessage* message)
{
	rgb_color entered;
	if (FindColorField(message, "RGBColor", &entered))
		DropOnCurrentColor(entered);
}
