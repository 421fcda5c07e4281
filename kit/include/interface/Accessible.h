#ifndef _ACCESSIBLE_H
#define _ACCESSIBLE_H

// What a view tells assistive technology (screen readers) about itself. A view
// fills an accessible_info in BView::GetAccessibleInfo; the kit reads it in the
// window's thread, with the window locked, whenever the window has drawn.

#include <String.h>
#include <SupportDefs.h>

#include <vector>

// The numbers are the accessibility bus's own roles.
enum accessible_role : uint32 {
	B_ACCESSIBLE_ALERT = 2,
	B_ACCESSIBLE_CHECK_MENU_ITEM = 8,
	B_ACCESSIBLE_FILLER = 20,
	B_ACCESSIBLE_FRAME = 23,
	B_ACCESSIBLE_IMAGE = 27,
	B_ACCESSIBLE_LABEL = 29,
	B_ACCESSIBLE_MENU_ITEM = 35,
	B_ACCESSIBLE_PANEL = 39,
	B_ACCESSIBLE_POPUP_MENU = 41,
	B_ACCESSIBLE_PUSH_BUTTON = 43,
	B_ACCESSIBLE_SEPARATOR = 50,
	B_ACCESSIBLE_SLIDER = 51,
	B_ACCESSIBLE_WINDOW = 69,
	B_ACCESSIBLE_ENTRY = 79
};

// accessible_info flags.
enum {
	B_ACCESSIBLE_FOCUSABLE = 0x01,
	B_ACCESSIBLE_EDITABLE = 0x02,
	B_ACCESSIBLE_CHECKABLE = 0x04,
	B_ACCESSIBLE_CHECKED = 0x08,
	B_ACCESSIBLE_DISABLED = 0x10,
	B_ACCESSIBLE_CURRENT = 0x20,		// the part the keyboard is on: a menu's highlighted item
	B_ACCESSIBLE_SELECTABLE_TEXT = 0x40 // a reader may move its text's caret and selection
};

// Something a view draws inside itself that a reader should find on its own:
// an alert's button, a menu's item.
struct accessible_part
{
	accessible_role role = B_ACCESSIBLE_PUSH_BUTTON;
	BString name;
	uint32 flags = 0;
};

struct accessible_info
{
	accessible_role role = B_ACCESSIBLE_PANEL;
	BString name;
	BString description;
	uint32 flags = 0;

	// A value a reader may read and set (a slider's).
	bool hasValue = false;
	double value = 0;
	double minimum = 0;
	double maximum = 0;
	double increment = 0;

	// Text a reader may read (a text view's, an alert's). Offsets count
	// characters, as readers do; the selection is empty when start == end.
	bool hasText = false;
	BString text;
	int32 caret = 0;
	int32 selectionStart = 0;
	int32 selectionEnd = 0;

	// The name of the one action a reader may invoke; empty for none.
	BString action;

	std::vector<accessible_part> parts;
};

// A reader's change to a view's text, carried out in the window's thread.
// Offsets count characters; an end past the text means its end.
enum accessible_text_op : uint32 {
	B_ACCESSIBLE_SET_TEXT,	  // the whole text becomes `text`
	B_ACCESSIBLE_INSERT_TEXT, // `text` goes in at `start`
	B_ACCESSIBLE_DELETE_TEXT, // start..end goes
	B_ACCESSIBLE_COPY_TEXT,	  // start..end to the clipboard
	B_ACCESSIBLE_CUT_TEXT,	  // start..end to the clipboard, and goes
	B_ACCESSIBLE_PASTE_TEXT,  // the clipboard's text goes in at `start`
	B_ACCESSIBLE_SELECT_TEXT  // start..end selected, the caret at end
};

struct accessible_text_edit
{
	accessible_text_op op = B_ACCESSIBLE_SELECT_TEXT;
	int32 start = 0;
	int32 end = 0;
	BString text;
};

#endif
