// The items of an open menu.
// Implements: a column of labels with check marks and shortcut text,
// separators, a highlight that follows the pointer or Up and Down, choice by
// release, click or Enter, Escape.
// Lacks: rows and matrices, submenus, scrolling of menus taller than the screen.

#include "interface/MenuView.h"

#include <Catalog.h>
#include <Menu.h>
#include <MenuItem.h>
#include <Window.h>

#include "gfx/Font.h"
#include "interface/Look.h"
#include "interface/MenuWindow.h"

#include <algorithm>
#include <cstring>

namespace kit {

namespace {

constexpr float kItemHeight = 20;
constexpr float kSeparatorHeight = 9;
constexpr float kMarkWidth = 20; // room left of the labels for the check mark
constexpr float kShortcutGap = 20;
constexpr float kRightMargin = 10;
constexpr float kMinWidth = 60;

// The release of the press that opened the menu lands on the item under the
// pointer; it must not choose it.
constexpr bigtime_t kClickGrace = 250000;

// Measures without a view, as PreferredSize() runs before there is one. The constructor sets the
// same font size, so the measured and drawn widths belong together.
float Width(const BString& text)
{
	return gfx::font::StringWidth(text.String(), text.Length(), look::kFontSize);
}

float RowHeight(const BMenuItem* item)
{
	return item->IsSeparator() ? kSeparatorHeight : kItemHeight;
}

} // namespace

// Empty for an item without a shortcut. Ctrl is written for every key, whether or not the
// modifiers name it: 'S' with B_SHIFT_KEY gives "Shift+Ctrl+S" in English.
BString MenuView::ShortcutText(const BMenuItem* item)
{
	uint32 modifiers = 0;
	const char key = item->Shortcut(&modifiers);
	BString label;
	if (key == 0)
		return label;
	// TRANSLATORS: the keys as the keyboards of the language label them.
	if ((modifiers & B_SHIFT_KEY) != 0)
		label << B_TRANSLATE("Shift+");
	if ((modifiers & B_OPTION_KEY) != 0)
		label << B_TRANSLATE("Alt+");
	label << B_TRANSLATE("Ctrl+") << key;
	return label;
}

// Returns the right and bottom edges of a bounds rectangle that starts at 0, hence the - 1. Three
// items and a separator need 2 + 60 + 9 = 71 pixels, so y is 70.
BPoint MenuView::PreferredSize(const BMenu* menu)
{
	float labels = 0;
	float shortcuts = 0;
	float height = 2;
	for (int32 i = 0; i < menu->CountItems(); i++) {
		const BMenuItem* item = menu->ItemAt(i);
		labels = std::max(labels, Width(item->Label()));
		shortcuts = std::max(shortcuts, Width(ShortcutText(item)));
		height += RowHeight(item);
	}
	// The 2 is the bevel's pixel on either side. Labels 50 wide and shortcuts 40 wide make 82 + 60
	// = 142.
	float width = 2 + kMarkWidth + labels + kRightMargin;
	if (shortcuts > 0)
		width += kShortcutGap + shortcuts;
	return BPoint(std::max(width, kMinWidth) - 1, height - 1);
}

MenuView::MenuView(BMenu* menu, BPoint size)
	: BView(BRect(0, 0, size.x, size.y), "_menu_", B_FOLLOW_ALL, B_WILL_DRAW), fMenu(menu),
	  fHighlight(-1), fOpenRow(-1), fOpenedAt(0), fPressed(false)
{
	SetViewColor(look::kPanel);
	SetFontSize(look::kFontSize);
	// Rows start inside the bevel and are laid out once, one for each item. Since _DrawItem() uses
	// one index for both, the menu's items must not change in number or order while the view
	// exists.
	float top = 1;
	for (int32 i = 0; i < menu->CountItems(); i++) {
		const float height = RowHeight(menu->ItemAt(i));
		fRows.push_back(BRect(1, top, size.x - 1, top + height - 1));
		top += height;
	}
}

void MenuView::AttachedToWindow()
{
	MakeFocus(true);
	BPoint pointer;
	uint32 buttons = 0;
	GetMouse(&pointer, &buttons, false);
	// Remembered for MouseUp(), which has to tell the release of the opening press from a choice;
	// -1 when the pointer is over no row.
	fOpenRow = _RowAt(pointer);
	fOpenedAt = system_time();
}

void MenuView::Draw(BRect)
{
	const BRect bounds = Bounds();
	SetHighColor(look::kPanel);
	FillRect(bounds);
	look::StrokeBevel(this, bounds, look::kLight, look::kShadow);
	if (fMenu == NULL)
		return;
	for (int32 i = 0; i < int32(fRows.size()); i++)
		_DrawItem(i);
}

void MenuView::MouseDown(BPoint where)
{
	if (fMenu == NULL)
		return;
	// Set even when the press misses every row, so the release that follows is never taken for the
	// opening one.
	fPressed = true;
	const int32 row = _RowAt(where);
	_Highlight(_IsChoosable(row) ? row : -1);
}

void MenuView::MouseMoved(BPoint where, uint32, const BMessage*)
{
	if (fMenu == NULL)
		return;
	const int32 row = _RowAt(where);
	_Highlight(_IsChoosable(row) ? row : -1);
}

void MenuView::MouseUp(BPoint where)
{
	if (fMenu == NULL)
		return;
	const int32 row = _RowAt(where);
	if (!_IsChoosable(row))
		return;
	// Ignored only when no press was seen here, the row is the one under the pointer at opening
	// and a quarter of a second has not passed. A release there after 100 ms does nothing; after
	// 300 ms it chooses.
	if (!fPressed && row == fOpenRow && system_time() - fOpenedAt < kClickGrace)
		return;
	_Choose(row);
}

void MenuView::KeyDown(const char* bytes, int32 numBytes)
{
	if (fMenu == NULL || numBytes != 1)
		return;
	switch (bytes[0]) {
	case B_UP_ARROW:
		_Step(-1);
		break;
	case B_DOWN_ARROW:
		_Step(1);
		break;
	case B_ENTER:
		// The highlight is only ever moved to a choosable row or to -1, so Enter needs no further
		// test.
		if (fHighlight >= 0)
			_Choose(fHighlight);
		break;
	case B_ESCAPE:
		// The cast is unchecked: this view must sit in a MenuWindow. Finishing with NULL means
		// that nothing was chosen.
		static_cast<MenuWindow*>(Window())->Finish(NULL);
		break;
	default:
		break;
	}
}

void MenuView::_DrawItem(int32 index)
{
	const BMenuItem* item = fMenu->ItemAt(index);
	const BRect row = fRows[size_t(index)];
	SetHighColor(index == fHighlight ? look::kHighlight : look::kPanel);
	FillRect(row);
	if (item->IsSeparator()) {
		// Two lines at 4 and 5 pixels down form a groove in the middle of the 9-pixel row.
		const float y = row.top + 4;
		SetHighColor(look::kShadow);
		StrokeLine(BPoint(row.left + 3, y), BPoint(row.right - 3, y));
		SetHighColor(look::kLight);
		StrokeLine(BPoint(row.left + 3, y + 1), BPoint(row.right - 3, y + 1));
		return;
	}

	font_height height;
	GetFontHeight(&height);
	// The spare height is halved and cut to whole pixels: a text 15 high in a row of 20 starts 2
	// pixels down.
	const float baseline =
		row.top + float(int32((kItemHeight - look::TextHeight(this)) / 2)) + height.ascent;
	const rgb_color ink = item->IsEnabled() ? look::kText : look::kDisabledText;
	if (item->IsMarked()) {
		// A tick, two pixels thick.
		const float x = row.left + 5;
		const float y = row.top + 10;
		SetHighColor(ink);
		for (float dy = 0; dy < 2; dy++) {
			StrokeLine(BPoint(x, y + dy), BPoint(x + 3, y + 3 + dy));
			StrokeLine(BPoint(x + 3, y + 3 + dy), BPoint(x + 9, y - 3 + dy));
		}
	}
	SetHighColor(ink);
	DrawString(item->Label(), BPoint(row.left + kMarkWidth, baseline));
	const BString shortcut = ShortcutText(item);
	if (shortcut.Length() > 0) {
		// Right-aligned: with row.right at 140 and a text 30 wide, x is 101 and the last pixel
		// falls on 130, the margin's 10 short of the edge.
		const float x = row.right - kRightMargin + 1 - StringWidth(shortcut.String());
		DrawString(shortcut.String(), BPoint(x, baseline));
	}
}

BRect MenuView::ItemFrame(int32 index) const
{
	if (index < 0 || index >= int32(fRows.size()))
		return BRect();
	return fRows[size_t(index)];
}

// Gives -1 on the bevel and outside the rows; callers pass that on to _IsChoosable().
int32 MenuView::_RowAt(BPoint where) const
{
	for (int32 i = 0; i < int32(fRows.size()); i++) {
		if (fRows[size_t(i)].Contains(where))
			return i;
	}
	return -1;
}

bool MenuView::_IsChoosable(int32 index) const
{
	const BMenuItem* item = fMenu->ItemAt(index);
	return item != NULL && item->IsEnabled() && !item->IsSeparator();
}

void MenuView::_Highlight(int32 index)
{
	if (index == fHighlight)
		return;
	const int32 old = fHighlight;
	// Set before the rows are invalidated, so that both are redrawn with the new highlight.
	fHighlight = index;
	if (old >= 0)
		Invalidate(fRows[size_t(old)]);
	if (index >= 0)
		Invalidate(fRows[size_t(index)]);
}

// Up and Down skip what cannot be chosen and wrap around.
void MenuView::_Step(int32 direction)
{
	const int32 count = int32(fRows.size());
	int32 index = fHighlight;
	// Starts just outside the list, so that the first Down lands on row 0 and the first Up on the
	// last row.
	if (index < 0)
		index = direction > 0 ? -1 : count;
	// At most one round, so a menu with nothing to choose ends the loop and keeps its highlight.
	// With no rows the division below is never reached.
	for (int32 tries = 0; tries < count; tries++) {
		// Adding count keeps the remainder from going negative: Up from row 0 of 5 gives (0 - 1 +
		// 5) % 5 = 4.
		index = (index + direction + count) % count;
		if (_IsChoosable(index)) {
			_Highlight(index);
			return;
		}
	}
}

// Makes no checks of its own: callers must pass a choosable row.
void MenuView::_Choose(int32 index)
{
	static_cast<MenuWindow*>(Window())->Finish(fMenu->ItemAt(index));
}

} // namespace kit
