// What a plain view tells assistive technology, and what a reader's requests
// do to it when the view says nothing more itself.

#include <Accessible.h>
#include <InterfaceDefs.h>
#include <Message.h>
#include <View.h>
#include <Window.h>

void BView::GetAccessibleInfo(accessible_info* info) const
{
	info->role = B_ACCESSIBLE_PANEL;
	info->name = Name();
	if ((Flags() & B_NAVIGABLE) != 0)
		info->flags |= B_ACCESSIBLE_FOCUSABLE;
}

bool BView::SetAccessibleValue(double)
{
	return false;
}

bool BView::EditAccessibleText(const accessible_text_edit&)
{
	return false;
}

// Through the window's own key handling, so whatever the window does with a
// key on this view (its shortcuts and additions too) happens as for a user.
bool BView::DoAccessibleAction(int32 part)
{
	if (part != -1 || Window() == NULL || (Flags() & B_NAVIGABLE) == 0)
		return false;
	MakeFocus(true);
	const char space[2] = {char(B_SPACE), '\0'};
	BMessage key(B_KEY_DOWN);
	key.AddString("bytes", space);
	key.AddInt32("raw_char", B_SPACE);
	key.AddInt32("modifiers", 0);
	key.AddInt64("when", system_time());
	return Window()->PostMessage(&key) == B_OK;
}
