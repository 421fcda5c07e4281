#ifndef QUELVA_PICK_MODE_H
#define QUELVA_PICK_MODE_H

#include "ColorFormat.h"

// `quelva --pick [--format NAME]`: one pick from the screen with no window of
// the program's, the color printed in `format` with a newline. Reads and
// writes no settings and never meets a running instance, so a hotkey may run
// it at any time. 0 with the color printed, 1 when the user gave up, 2 with
// one line on standard error when it cannot run.
int RunPickMode(color_format format);

#endif
