#ifndef KIT_MENU_VIEW_H
#define KIT_MENU_VIEW_H

#include <String.h>
#include <View.h>

#include <vector>

class BMenu;
class BMenuItem;

namespace kit {

// The items of an open menu: their drawing, the highlight, and the choice by
// mouse or keyboard, which it reports to its MenuWindow.
class MenuView : public BView
{
public:
	// The size the items need, bevel included.
	static BPoint PreferredSize(const BMenu* menu);

	MenuView(BMenu* menu, BPoint size);

	// What an item shows for its shortcut, "Ctrl+Q" say; empty for none.
	static BString ShortcutText(const BMenuItem* item);

	// The menu may be gone once the choice is reported: draw it no more.
	void Forget() { fMenu = NULL; }
	// The row of the item, in the view's coordinates.
	BRect ItemFrame(int32 index) const;

	void AttachedToWindow() override;
	void Draw(BRect updateRect) override;
	void MouseDown(BPoint where) override;
	void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
	void MouseUp(BPoint where) override;
	void KeyDown(const char* bytes, int32 numBytes) override;
	void GetAccessibleInfo(accessible_info* info) const override;
	bool DoAccessibleAction(int32 part) override;

private:
	void _DrawItem(int32 index);
	int32 _RowAt(BPoint where) const;
	bool _IsChoosable(int32 index) const;
	void _Highlight(int32 index);
	void _Step(int32 direction);
	void _Choose(int32 index);

	BMenu* fMenu;
	std::vector<BRect> fRows;
	int32 fHighlight;
	int32 fOpenRow;
	bigtime_t fOpenedAt;
	bool fPressed;
};

} // namespace kit

#endif
