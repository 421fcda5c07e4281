// Menu items and separators.
// Implements: label, mark, enabled state, shortcut, and an invoke that tells
// the target which item of which menu was chosen.
// Lacks: submenus, icons.

#include <MenuItem.h>

#include <Menu.h>
#include <Message.h>
#include <OS.h>

BMenuItem::BMenuItem(const char* label, BMessage* message, char shortcut, uint32 modifiers)
	: BInvoker(message, NULL, NULL), fLabel(label), fShortcut(shortcut), fModifiers(modifiers),
	  fMarked(false), fEnabled(true), fMenu(NULL)
{
}

BMenuItem::~BMenuItem() = default;

void BMenuItem::SetLabel(const char* label)
{
	fLabel = label;
}

void BMenuItem::SetMarked(bool marked)
{
	fMarked = marked;
}

void BMenuItem::SetEnabled(bool enabled)
{
	fEnabled = enabled;
}

char BMenuItem::Shortcut(uint32* modifiers) const
{
	if (modifiers != NULL)
		*modifiers = fModifiers;
	return fShortcut;
}

status_t BMenuItem::Invoke(BMessage* message)
{
	const BMessage* model = message != NULL ? message : Message();
	if (model == NULL)
		return B_BAD_VALUE;
	BMessage copy(*model);
	copy.AddInt32("index", fMenu != NULL ? fMenu->IndexOf(this) : -1);
	copy.AddInt64("when", system_time());
	copy.AddPointer("source", this);
	return BInvoker::Invoke(&copy);
}

BSeparatorItem::BSeparatorItem() : BMenuItem("", NULL)
{
	BMenuItem::SetEnabled(false);
}

BSeparatorItem::~BSeparatorItem() = default;

void BSeparatorItem::SetEnabled(bool)
{
	// A separator is never chosen.
}
