#ifndef _COLOR_PICK_H
#define _COLOR_PICK_H

#include <GraphicsDefs.h>
#include <SupportDefs.h>

class BString;
class BWindow;

// Picking a color from anywhere on the screen. While a pick runs the window
// gets B_COLOR_PICK_LOOK as the pointer moves, then exactly one of
// B_COLOR_PICKED and B_COLOR_PICK_CANCELLED. Each color comes as "RGBColor"
// (B_RGB_COLOR_TYPE, alpha 255). A pick that could not go on (another program
// holds the pointer, the desktop refused) is cancelled with "reason"
// (B_STRING_TYPE), a sentence to show the user.
enum {
	B_COLOR_PICK_LOOK = '_CPL',		// the color under the pointer; nothing taken yet
	B_COLOR_PICKED = '_CPK',		// the color the user took
	B_COLOR_PICK_CANCELLED = '_CPX' // nothing was taken
};

// Whether this session has a way to pick: the display itself or a desktop portal.
bool color_pick_available();

// Starts a pick for the window. B_BUSY while another pick runs, B_NOT_ALLOWED
// when nothing can pick; B_OK once the window will hear how it ends. Escape
// in the window gives the pick up.
status_t start_color_pick(BWindow* window);

// A pick for a program that runs no application and shows no window: blocks
// until the pick ends, then closes the display. B_OK with the color taken
// (alpha 255); B_CANCELED when the user gave it up; B_NOT_ALLOWED when
// nothing can pick here or the pick could not go on, with the sentence for
// the user in `reason`. A display that cannot be opened at all ends the
// process with `noDisplayStatus`, its reason on standard error.
status_t pick_color_from_screen(rgb_color* color, BString* reason, int noDisplayStatus);

#endif
