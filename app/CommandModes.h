#ifndef QUELVA_COMMAND_MODES_H
#define QUELVA_COMMAND_MODES_H

// The modes that answer on the terminal and quit without opening a window:
//   quelva --convert COLOR [--format NAME]
//   quelva --contrast COLOR COLOR
// The exit status when argv asks for one (0, 1 when the output could not be
// written, 2 for a usage error, a color that is none or an unknown format,
// with one line on stderr); -1 when it asks for none and the picker should
// start. Opens no display, talks to no running instance, reads no settings.
int RunCommandMode(int argc, char** argv);

#endif
