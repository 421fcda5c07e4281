#ifndef QUELVA_PICK_MODE_H
#define QUELVA_PICK_MODE_H

// `quelva --pick [--format NAME]`: one pick from the screen with no window of
// the program's; the color on standard output. Reads and writes no settings
// and never meets a running instance, so a hotkey may run it at any time.

// Whether the command line asks for the pick.
bool WantsPickMode(int argc, char** argv);

// Runs it: 0 with the color printed, 1 when the user gave up, 2 with one
// line on standard error when it cannot run.
int RunPickMode(int argc, char** argv);

#endif
