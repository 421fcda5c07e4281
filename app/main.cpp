#include "App.h"

#include <ProgramOptions.h>

int main(int, char**)
{
	// No options of its own yet: the application refuses all but --help and --version.
	set_program_options(NULL, 0);
	App app;
	app.Run();
	return 0;
}
