/*
 * Keeps an ordered list of items together with the menu's name, layout and marking modes. The list
 * is reached by index or by item pointer, and the modes are virtual so that a subclass can react
 * to them.
 */
#ifndef _MENU_H
#define _MENU_H

#include <InterfaceDefs.h>
#include <String.h>

#include <vector>

class BHandler;
class BLooper;
class BMenuItem;

// A list of items. It is shown in a window of its own while open.
class BMenu
{
public:
	BMenu(const char* name, menu_layout layout = B_ITEMS_IN_COLUMN);
	virtual ~BMenu();

	// The menu owns its items.
	bool AddItem(BMenuItem* item);
	bool AddItem(BMenuItem* item, int32 index);
	bool AddSeparatorItem();
	// Hands the item back, and its ownership with it: the caller deletes it or adds it to a menu
	// again.
	BMenuItem* RemoveItem(int32 index);
	bool RemoveItem(BMenuItem* item);
	BMenuItem* ItemAt(int32 index) const;
	int32 CountItems() const;
	int32 IndexOf(BMenuItem* item) const;
	BMenuItem* FindMarked() const;

	virtual void SetRadioMode(bool on);
	bool IsRadioMode() const { return fRadioMode; }
	virtual void SetLabelFromMarked(bool on);
	bool IsLabelFromMarked() const { return fLabelFromMarked; }
	status_t SetTargetForItems(BHandler* target);

	const char* Name() const { return fName.String(); }
	menu_layout Layout() const { return fLayout; }

protected:
	// Plain pointers, though owned: dropping one from the vector doesn't delete the item.
	std::vector<BMenuItem*> fItems;

private:
	BString fName;
	menu_layout fLayout;
	bool fRadioMode;
	bool fLabelFromMarked;
};

#endif
