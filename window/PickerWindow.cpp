/*
 * Builds the picker's widgets and context menu and routes the window's messages to their handlers.
 * The background view comes first, because the fields, sliders, preview and wells become its
 * children; the saved settings are read last, because they are written into those widgets. After
 * that the parts work through messages: a committed field moves its slider, and the slider's
 * message makes OnColor update the shared color, the other sliders, the field and the preview.
 * Codes outside the window's own table are offered to the extra handlers and then to BWindow.
 */
#include "PickerWindow.h"

#include "BackgroundView.h"
#include "ColorControl.h"
#include "ColorView.h"
#include "ColorWell.h"
#include "Notation.h"

#include <Application.h>
#include <Catalog.h>
#include <ColorPick.h>
#include <MenuItem.h>
#include <Message.h>
#include <PopUpMenu.h>
#include <TextControl.h>

#include <utility>

namespace {

const BRect kEntryFrames[3] = {
	BRect(10, 11, 40, 31), BRect(10, 36, 40, 56),
	BRect(10, 61, 40, 71), // shorter on purpose; the control decides its height
};
// The sliders size themselves to 259 x 20 from these left-top corners.
const BRect kSliderFrames[3] = {
	BRect(50, 10, 310, 30),
	BRect(50, 35, 310, 55),
	BRect(50, 60, 310, 70),
};
// Only marked for translation here; BuildMenu looks the translations up. The order is that of the
// notation constants, which index modeItem.
const char* const kModeLabels[3] = {B_TRANSLATE_MARK("Float Mode"), B_TRANSLATE_MARK("Hex Mode"),
									B_TRANSLATE_MARK("Integer Mode")};

} // namespace

window::window()
	: BWindow(BRect(200, 200, 600, 330), "Quelva", B_TITLED_WINDOW,
			  B_NOT_RESIZABLE | B_NOT_ZOOMABLE | B_ASYNCHRONOUS_CONTROLS, B_CURRENT_WORKSPACE)
{
	// No notation is in force yet, so OnMode does not dismiss the first MSG_MODE as a repeat.
	mode = MODE_NONE;
	color = rgb_color{0, 0, 0, 255};

	background = new myView(Bounds(), "", B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
	background->SetViewColor(216, 216, 216, 255);
	AddChild(background);

	BuildFields();
	BuildMenu();
	AddShortcut(B_LEFT_ARROW, B_COMMAND_KEY, new BMessage(MSG_LEFT));
	AddShortcut(B_RIGHT_ARROW, B_COMMAND_KEY, new BMessage(MSG_RIGHT));
	BuildWells();
	MakeColorsNavigable();
	NameWidgets();

	// Any saved notation is posted from here, behind the integer one BuildMenu has queued, so the
	// saved one is handled later and wins.
	LoadPrefs();
}

window::~window()
{
	// The menu is opened with Go and is not a child of the background, so the view tree does not
	// delete it.
	delete menu;
}

void window::BuildFields()
{
	for (int32 i = 0; i < 3; i++) {
		entry[i] = new BTextControl(kEntryFrames[i], "", "", "0", new BMessage(MSG_TEXT),
									B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE);
		entry[i]->SetDivider(0);
		background->AddChild(entry[i]);
	}
	for (int32 i = 0; i < 3; i++) {
		slider[i] = new ColorControl(kSliderFrames[i], new BMessage(MSG_COLOR));
		slider[i]->SetColor(uint32(i));
		background->AddChild(slider[i]);
	}
	preview = new ColorView(BRect(320, 10, 390, 80));
	preview->SetViewColor(0, 0, 0, 255);
	background->AddChild(preview);
}

void window::BuildMenu()
{
	menu = new BPopUpMenu("", false, false, B_ITEMS_IN_COLUMN);
	for (int32 i = 0; i < 3; i++) {
		// The kit adds a chosen item's position in the menu to its message as "index", and OnMode
		// takes that as the notation. These three items must therefore stay first in the menu.
		modeItem[i] = new BMenuItem(B_TRANSLATE(kModeLabels[i]), new BMessage(MSG_MODE), 0, 0);
		menu->AddItem(modeItem[i]);
	}
	modeItem[MODE_INTEGER]->SetMarked(true);

	BMessage first(MSG_MODE);
	first.AddInt32("index", MODE_INTEGER);
	PostMessage(&first);

	menu->AddItem(new BSeparatorItem());
	for (BMenuItem* item : modeItem)
		item->SetTarget(this, NULL);
	AddExtraItems();

	BMenuItem* about =
		new BMenuItem(B_TRANSLATE("About..."), new BMessage(B_ABOUT_REQUESTED), 0, 0);
	menu->AddItem(about);
	// Chosen from the menu, this goes straight to the application and does not pass through
	// OnAbout.
	about->SetTarget(be_app, NULL);
	BMenuItem* quit = new BMenuItem(B_TRANSLATE("Quit"), new BMessage(B_QUIT_REQUESTED), 'Q', 0);
	menu->AddItem(quit);
	quit->SetTarget(be_app, NULL);
}

void window::BuildWells()
{
	for (int32 i = 0; i < kWellCount; i++) {
		// Wells are 30 apart: the last, i = 12, spans 370 to 390 and ends level with the preview's
		// right edge.
		well[i] = new ColorWell(BRect(10 + 30 * i, 100, 30 + 30 * i, 120));
		background->AddChild(well[i]);
		well[i]->SetViewColor(B_TRANSPARENT_COLOR);
		well[i]->SetColor(0, 0, 0);
	}
}

void window::MessageReceived(BMessage* message)
{
	using Handler = void (window::*)(BMessage*);
	static const std::pair<uint32, Handler> kHandlers[] = {
		{MSG_LEFT, &window::OnLeft},
		{MSG_RIGHT, &window::OnRight},
		{MSG_MODE, &window::OnMode},
		{MSG_TEXT, &window::OnText},
		{MSG_COLOR, &window::OnColor},
		{MSG_MENU, &window::OnMenu},
		{B_ABOUT_REQUESTED, &window::OnAbout},
		{B_QUIT_REQUESTED, &window::OnQuit},
		{B_PASTE, &window::OnPaste},
		{MSG_PICK, &window::OnPick},
		{B_COLOR_PICK_LOOK, &window::OnPickLook},
		{B_COLOR_PICKED, &window::OnPicked},
		{B_COLOR_PICK_CANCELLED, &window::OnPickCancelled},
	};
	for (const auto& [what, handler] : kHandlers) {
		if (message->what == what) {
			(this->*handler)(message);
			return;
		}
	}
	if (HandleExtraMessage(message) || HandleInfoMessage(message) || HandleKeyboardMessage(message))
		return;
	BWindow::MessageReceived(message);
}
