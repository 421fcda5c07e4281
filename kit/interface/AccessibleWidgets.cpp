// What the kit's own widgets tell assistive technology: alerts their text and
// buttons, menus their items (text views in TextViewAccessible.cpp).

#include "interface/AlertView.h"
#include "interface/MenuView.h"

#include <Accessible.h>
#include <Menu.h>
#include <MenuItem.h>

namespace kit {

void AlertView::GetAccessibleInfo(accessible_info* info) const
{
	info->role = B_ACCESSIBLE_LABEL;
	for (const BString& line : fLines) {
		// Lines are joined by one space, so "Save" and "changes?" read as "Save changes?"; nothing
		// goes in front while the text is still empty.
		if (info->text.Length() > 0)
			info->text += " ";
		info->text += line;
	}
	info->name = info->text;
	info->hasText = true;
	// Parts are added in label order, because DoAccessibleAction() takes a part's number as the
	// button's index.
	for (const BString& label : fLabels)
		info->parts.push_back({B_ACCESSIBLE_PUSH_BUTTON, label, B_ACCESSIBLE_FOCUSABLE});
}

bool AlertView::DoAccessibleAction(int32 part)
{
	// fChosen refuses a second choice once a button has been chosen.
	if (part < 0 || part >= int32(fLabels.size()) || fChosen)
		return false;
	_Choose(part);
	return true;
}

void MenuView::GetAccessibleInfo(accessible_info* info) const
{
	info->role = B_ACCESSIBLE_POPUP_MENU;
	if (fMenu == NULL)
		return;
	info->name = fMenu->Name();
	// Separators get a part too; skipping them would shift the numbers that DoAccessibleAction()
	// uses as item indexes.
	for (int32 i = 0; i < fMenu->CountItems(); i++) {
		const BMenuItem* item = fMenu->ItemAt(i);
		accessible_part part;
		part.name = item->Label();
		if (item->IsSeparator())
			part.role = B_ACCESSIBLE_SEPARATOR;
		else if (item->IsMarked())
			part.role = B_ACCESSIBLE_CHECK_MENU_ITEM;
		else
			part.role = B_ACCESSIBLE_MENU_ITEM;
		if (item->IsMarked())
			part.flags |= B_ACCESSIBLE_CHECKABLE | B_ACCESSIBLE_CHECKED;
		if (!item->IsEnabled())
			part.flags |= B_ACCESSIBLE_DISABLED;
		if (i == fHighlight)
			part.flags |= B_ACCESSIBLE_CURRENT;
		info->parts.push_back(part);
	}
}

bool MenuView::DoAccessibleAction(int32 part)
{
	// The NULL test must come first, since _IsChoosable() follows fMenu.
	if (fMenu == NULL || !_IsChoosable(part))
		return false;
	_Choose(part);
	return true;
}

} // namespace kit
