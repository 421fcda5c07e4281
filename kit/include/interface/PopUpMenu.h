#ifndef _POP_UP_MENU_H
#define _POP_UP_MENU_H

#include <Menu.h>
#include <Point.h>

class BMenuItem;

class BPopUpMenu : public BMenu
{
public:
	BPopUpMenu(const char* name, bool radioMode = true, bool labelFromMarked = true,
			   menu_layout layout = B_ITEMS_IN_COLUMN);
	~BPopUpMenu() override;

	// Opens the menu at a screen point. With async it returns NULL at once and
	// the chosen item later posts its message; without, it waits for the choice.
	BMenuItem* Go(BPoint where, bool deliversMessage = false, bool openAnyway = false,
				  bool async = false);

	// The open menu's window, if any, for the kit and tests.
	bool IsOpen() const;
	void Close();

private:
	struct Private;
	Private* fPrivate;
};

#endif
