// A list of menu items that owns them.
// Implements: adding, removing and finding items, the marked item, targets.
// Lacks: submenus, radio behaviour (the flag is only stored), menu bars.

#include <Menu.h>

#include <MenuItem.h>

#include <algorithm>

// Keeps items in an ordered list and each item's fMenu in step with it: insertion sets the
// pointer, removal clears it, and an item that already has a menu is refused, so these calls
// cannot put one item in two menus. Items still listed are deleted with the menu.
BMenu::BMenu(const char* name, menu_layout layout)
	: fName(name), fLayout(layout), fRadioMode(false), fLabelFromMarked(false)
{
}

BMenu::~BMenu()
{
	for (BMenuItem* item : fItems)
		delete item;
}

bool BMenu::AddItem(BMenuItem* item)
{
	return AddItem(item, CountItems());
}

bool BMenu::AddItem(BMenuItem* item, int32 index)
{
	// An index equal to the count is valid and appends. On false the caller still owns the item.
	if (item == NULL || item->fMenu != NULL || index < 0 || index > CountItems())
		return false;
	fItems.insert(fItems.begin() + index, item);
	item->fMenu = this;
	return true;
}

bool BMenu::AddSeparatorItem()
{
	return AddItem(new BSeparatorItem());
}

// Ownership passes to the caller; the item is not deleted.
BMenuItem* BMenu::RemoveItem(int32 index)
{
	if (index < 0 || index >= CountItems())
		return NULL;
	BMenuItem* item = fItems[size_t(index)];
	fItems.erase(fItems.begin() + index);
	item->fMenu = NULL;
	return item;
}

bool BMenu::RemoveItem(BMenuItem* item)
{
	// An unknown item has index -1, which the other overload turns into NULL.
	return RemoveItem(IndexOf(item)) != NULL;
}

BMenuItem* BMenu::ItemAt(int32 index) const
{
	if (index < 0 || index >= CountItems())
		return NULL;
	return fItems[size_t(index)];
}

int32 BMenu::CountItems() const
{
	return int32(fItems.size());
}

int32 BMenu::IndexOf(BMenuItem* item) const
{
	const auto found = std::find(fItems.begin(), fItems.end(), item);
	return found == fItems.end() ? -1 : int32(found - fItems.begin());
}

BMenuItem* BMenu::FindMarked() const
{
	// Several items may be marked; the first in list order wins.
	for (BMenuItem* item : fItems) {
		if (item->IsMarked())
			return item;
	}
	return NULL;
}

void BMenu::SetRadioMode(bool on)
{
	fRadioMode = on;
}

void BMenu::SetLabelFromMarked(bool on)
{
	fLabelFromMarked = on;
}

status_t BMenu::SetTargetForItems(BHandler* target)
{
	// One failure does not stop the rest; the last failure is returned.
	status_t result = B_OK;
	for (BMenuItem* item : fItems) {
		const status_t status = item->SetTarget(target);
		if (status != B_OK)
			result = status;
	}
	return result;
}
