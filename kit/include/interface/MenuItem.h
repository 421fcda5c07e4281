/*
 * An entry of a menu: an invoker with a label, a shortcut and marked and enabled states, so that
 * choosing it sends its message to its target. The separator is a subclass told apart by
 * IsSeparator.
 */
#ifndef _MENU_ITEM_H
#define _MENU_ITEM_H

#include <Invoker.h>
#include <Rect.h>
#include <String.h>

class BMenu;
class BMessage;

class BMenuItem : public BInvoker
{
public:
	BMenuItem(const char* label, BMessage* message, char shortcut = 0, uint32 modifiers = 0);
	~BMenuItem() override;

	const char* Label() const { return fLabel.String(); }
	virtual void SetLabel(const char* label);
	virtual void SetMarked(bool marked);
	bool IsMarked() const { return fMarked; }
	virtual void SetEnabled(bool enabled);
	bool IsEnabled() const { return fEnabled; }
	char Shortcut(uint32* modifiers = NULL) const;
	BMenu* Menu() const { return fMenu; }
	virtual bool IsSeparator() const { return false; }

	// Adds "index", "when" and "source" to a copy of the message.
	status_t Invoke(BMessage* message = NULL) override;

private:
	// Lets the menu write fMenu, which has no public setter, as items come and go.
	friend class BMenu;

	BString fLabel;
	char fShortcut;
	uint32 fModifiers;
	bool fMarked;
	bool fEnabled;
	BMenu* fMenu;
};

class BSeparatorItem : public BMenuItem
{
public:
	BSeparatorItem();
	~BSeparatorItem() override;

	// Overridden so that a separator answers this call in its own way, apart from ordinary items.
	void SetEnabled(bool enabled) override;
	bool IsSeparator() const override { return true; }
};

#endif
