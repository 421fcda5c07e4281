#ifndef _PROGRAM_OPTIONS_H
#define _PROGRAM_OPTIONS_H

#include <SupportDefs.h>

// Command-line options of the program's own, beside the --help and
// --version the application answers by itself. Once a program has declared
// its options (none, too), the application it makes refuses every other
// option, as GNU programs do, and --help lists them; until then it leaves
// what it does not know to whoever reads the arguments (a test runner, say).
struct program_option
{
	// One usage line without the program's name, as "--pick [--format NAME]":
	// every word of it that starts with '-' is an option the program takes.
	const char* usage;
	// What the option does, in one line (translated by the program).
	const char* help;
};

// Called before the application is made; `options` (NULL when `count` is 0)
// must stay valid while it lives.
void set_program_options(const program_option* options, int32 count);

#endif
