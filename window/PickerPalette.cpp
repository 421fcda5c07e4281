// The thirteen wells as a palette: copied to the clipboard as a GIMP palette,
// filled in order from palette text on the clipboard or from a palette file
// dropped on the window. A filled well takes the path of a color dropped on it.
#include "PickerWindow.h"

#include "ColorWell.h"
#include "PaletteFile.h"
#include "PaletteText.h"
#include "UriList.h"

#include <AppDefs.h>
#include <Catalog.h>
#include <ClipboardText.h>
#include <MenuItem.h>
#include <Message.h>
#include <PopUpMenu.h>
#include <TypeConstants.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

enum : uint32 {
	MSG_COPY_WELLS = 'cpyw',
	MSG_PASTE_WELLS = 'pstw',
	MSG_WELLS_TEXT = 'wlst' // the clipboard's text for Paste Wells
};

} // namespace

void window::AddPaletteItems()
{
	const std::pair<const char*, uint32> items[] = {
		{B_TRANSLATE("Copy Wells"), MSG_COPY_WELLS},
		{B_TRANSLATE("Paste Wells"), MSG_PASTE_WELLS},
	};
	for (const auto& [label, what] : items) {
		BMenuItem* item = new BMenuItem(label, new BMessage(what));
		menu->AddItem(item);
		item->SetTarget(this, NULL);
	}
}

bool window::HandlePaletteMessage(BMessage* message)
{
	using Handler = void (window::*)(BMessage*);
	static const std::pair<uint32, Handler> kHandlers[] = {
		{MSG_COPY_WELLS, &window::OnCopyWells},
		{MSG_PASTE_WELLS, &window::OnPasteWells},
		{MSG_WELLS_TEXT, &window::OnWellsText},
		{B_SIMPLE_DATA, &window::OnFilesDropped},
	};
	for (const auto& [what, handler] : kHandlers) {
		if (message->what == what) {
			(this->*handler)(message);
			return true;
		}
	}
	return false;
}

void window::OnCopyWells(BMessage*)
{
	rgb_color colors[kWellCount];
	for (int32 i = 0; i < kWellCount; i++)
		colors[i] = well[i]->GetColor();
	const std::string text = WritePaletteText(colors, kWellCount);
	set_clipboard_text(text.data(), int32(text.size()));
}

void window::OnPasteWells(BMessage*)
{
	request_clipboard_text(this, MSG_WELLS_TEXT);
}

void window::OnWellsText(BMessage* message)
{
	const char* text = NULL;
	if (message->FindString("text", &text) == B_OK)
		FillWells(text, int32(strlen(text)));
}

// The first file with a palette's name is the one read, so a long list costs
// one bounded read at most.
void window::OnFilesDropped(BMessage* message)
{
	const void* data = NULL;
	ssize_t size = 0;
	if (message->FindData("text/uri-list", B_MIME_TYPE, &data, &size) != B_OK)
		return;
	for (const std::string& path :
		 FilePathsFromUriList(std::string_view(static_cast<const char*>(data), size_t(size)))) {
		if (!IsPaletteFileName(path))
			continue;
		std::string text;
		if (ReadPaletteFile(path, &text))
			FillWells(text.data(), int32(text.size()));
		return;
	}
}

// Fewer colors than wells leave the rest as they are.
bool window::FillWells(const char* text, int32 length)
{
	std::vector<rgb_color> colors;
	if (!ParsePaletteText(text, length, kWellCount, &colors))
		return false;
	for (size_t i = 0; i < colors.size(); i++)
		DropOnWell(well[i], colors[i]);
	return true;
}
