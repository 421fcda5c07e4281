#ifndef QUELVA_PICKER_WINDOW_H
#define QUELVA_PICKER_WINDOW_H

#include "ColorFormat.h"

#include <GraphicsDefs.h>
#include <Messenger.h>
#include <Window.h>

class BMenuItem;
class BPopUpMenu;
class BTextControl;
class BView;
class ColorControl;
class ColorView;
class ColorWell;
class myView;

// Codes of the messages the picker window handles besides the platform's.
enum : uint32 {
	MSG_LEFT = 'left',	// Command+Left: the focused slider down by 10
	MSG_RIGHT = 'rght', // Command+Right: up by 10
	MSG_MODE = 'mode',	// "index": the notation to put in force
	MSG_TEXT = 'text',	// a channel field was committed; "source"
	MSG_COLOR = '_clr', // a slider has a new value; "be:value", "source"
	MSG_MENU = 'menu',	// "point": open the context menu there (screen)
	MSG_PICK = 'pick',	// Ctrl+P, "Pick from Screen": take a color from the screen
	MSG_INFO = 'info'	// Ctrl+I, "Color Info...": open the Color Info window or raise it
};

constexpr int32 kWellCount = 13;

// The picker window. Its record is public so tests can reach the widgets.
class window : public BWindow
{
public:
	window();
	~window() override;

	void MessageReceived(BMessage* message) override;
	void Quit() override;
	void DispatchMessage(BMessage* message, BHandler* handler) override;

	void LoadPrefs();

	myView* background;
	ColorControl* slider[3];
	BTextControl* entry[3];
	ColorView* preview;
	BPopUpMenu* menu;
	BMenuItem* modeItem[3];
	int32 mode;
	ColorWell* well[kWellCount];
	rgb_color color;
	BMenuItem* pickItem;
	color_format copyFormat = FORMAT_HEX; // what Copy Color writes
	BMessenger info;					  // the Color Info window, once opened

private:
	void BuildFields();
	void BuildMenu();
	void BuildWells();
	void AddPickItem();

	void StepFocusedSlider(bool up);
	void OnLeft(BMessage* message);
	void OnRight(BMessage* message);
	void OnMode(BMessage* message);
	void OnText(BMessage* message);
	void OnColor(BMessage* message);
	void OnMenu(BMessage* message);
	void OnAbout(BMessage* message);
	void OnQuit(BMessage* message);
	void OnPaste(BMessage* message);
	void OnPick(BMessage* message);
	void OnPickLook(BMessage* message);
	void OnPicked(BMessage* message);
	void OnPickCancelled(BMessage* message);

	void DropOnCurrentColor(rgb_color dropped);
	void DropOnWell(ColorWell* target, rgb_color dropped);
	void DropOnBackground(rgb_color dropped);

	bool SaveSettings() const;

	// Beyond the classic picker: colors on the clipboard (PickerClipboard.cpp)
	// and the menu from the keyboard (PickerMenuKey.cpp).
	void AddExtraItems();
	bool HandleExtraMessage(BMessage* message);
	BTextControl* FocusedField() const;
	void OnCopyColor(BMessage* message);
	void OnPasteColor(BMessage* message);
	void OnCopyKey(BMessage* message);
	void OnPasteKey(BMessage* message);
	void OnColorText(BMessage* message);
	void OnFieldText(BMessage* message);
	bool IsContextMenuKey(const BMessage* message) const;
	void OpenMenuAtFocus();

	// The primary selection in the fields (PickerPrimary.cpp).
	bool PastePrimaryAt(BMessage* message);
	bool HandlePrimaryMessage(BMessage* message);

	// The wells as a palette (PickerPalette.cpp).
	void AddPaletteItems();
	bool HandlePaletteMessage(BMessage* message);
	void OnCopyWells(BMessage* message);
	void OnPasteWells(BMessage* message);
	void OnWellsText(BMessage* message);
	void OnFilesDropped(BMessage* message);
	bool FillWells(const char* text, int32 length);
	// The Color Info window (PickerInfo.cpp).
	void AddInfoItem();
	bool HandleInfoMessage(BMessage* message);
	void ShowInInfo();
	void OnInfo(BMessage* message);
	void OnInfoClosed(BMessage* message);
	void OnInfoFormat(BMessage* message);
	void OnInfoEntered(BMessage* message);

	// Open until the user closes it; the application quitting leaves it
	// open for the next start.
	bool infoOpen = false;

	BTextControl* pasteField = NULL; // where a Command+V in a field was aimed

	// The preview and the wells from the keyboard (PickerKeyboard.cpp).
	void MakeColorsNavigable();
	int32 FocusedWell() const;
	bool HandleWellKey(BMessage* message);
	void ShowFocusChange(BView* before);
	bool HandleKeyboardMessage(BMessage* message);

	ColorWell* pasteWell = NULL; // where a Command+V on a well was aimed

	// For screen readers (PickerAccessible.cpp).
	void NameWidgets();

	// The settings file was there but could not be read: the first save
	// keeps it aside instead of overwriting it.
	bool damaged = false;
};

#endif
