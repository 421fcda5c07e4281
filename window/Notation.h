#ifndef QUELVA_NOTATION_H
#define QUELVA_NOTATION_H

#include <String.h>
#include <SupportDefs.h>

class BTextView;

// The three ways a channel value (0..255) is written in the text fields. The
// same numbers are the mode items' positions in the menu and the saved "mode".
constexpr int32 MODE_FLOAT = 0;
constexpr int32 MODE_HEX = 1;
constexpr int32 MODE_INTEGER = 2;
// The window's mode before its first switch: no notation in force.
constexpr int32 MODE_NONE = 0xFFFF;

BString FormatChannel(int32 value, int32 mode);
// Always 0..255; text that yields no number gives 0.
int32 ParseChannel(const char* text, int32 mode);
// Replaces whatever filter the view had with the mode's length and characters.
void SetNotationFilter(BTextView* view, int32 mode);

#endif
