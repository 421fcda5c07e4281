#ifndef QUELVA_COMMAND_MODES_H
#define QUELVA_COMMAND_MODES_H

// The modes that answer on the terminal and quit without opening a window:
//   quelva --convert COLOR [--format NAME]
//   quelva --contrast COLOR COLOR
//   quelva --pick [--format NAME]
// The exit status when argv asks for one (0, 1 when the output could not be
// written, 2 for a usage error, a color that is none or an unknown format,
// with one line on stderr; --pick's own in PickMode.h); -1 when it asks for
// none and the picker should start. Only --pick opens the display; none talks
// to a running instance or reads settings.
int RunCommandMode(int argc, char** argv);

#endif
