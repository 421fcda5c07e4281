#ifndef _CLIPBOARD_TEXT_H
#define _CLIPBOARD_TEXT_H

#include <SupportDefs.h>

class BHandler;

// Text on the desktop's clipboard. The clipboard belongs to whichever
// program copied last, and that program answers when it likes, so reading
// is a request whose answer comes back later as a message.

// Puts the text on the clipboard; any thread.
void set_clipboard_text(const char* text, int32 length);

// Asks for the clipboard's text for a handler of a window (the window or one
// of its views), from the window's thread with the window locked. Returns at
// once; the handler later gets a message `what` with the text as the string
// "text", or without "text" when none could be had (an empty clipboard, an
// owner that does not answer, text of more than B_CLIPBOARD_TEXT_LIMIT
// bytes). A window has one request in flight at most: asking again before
// the answer came makes the newer request the one that is answered.
status_t request_clipboard_text(BHandler* handler, uint32 what);

// The primary selection: the text the user selected last, in this program or
// another, pasted with the middle button. Set and read as the clipboard is,
// with the same limit; a request replaces one for the clipboard and the
// reverse. Where the desktop has none, nothing is set and every request is
// answered without "text".
void set_primary_selection_text(const char* text, int32 length);
status_t request_primary_selection_text(BHandler* handler, uint32 what);

enum { B_CLIPBOARD_TEXT_LIMIT = 4096 };

#endif
