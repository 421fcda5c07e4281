#include "App.h"
#include "CommandModes.h"

#include <Catalog.h>
#include <ProgramOptions.h>

int main(int argc, char** argv)
{
	// The modes, for --help; the application (--pick makes one too) refuses every
	// other option.
	const program_option options[] = {
		{"--convert COLOR [--format NAME]",
		 B_TRANSLATE("print COLOR in every format, or in the one named")},
		{"--contrast COLOR COLOR", B_TRANSLATE("print the WCAG contrast ratio of two colors")},
		{"--pick [--format NAME]", B_TRANSLATE("pick a color from the screen and print it")},
	};
	set_program_options(options, 3);
	const int status = RunCommandMode(argc, argv);
	if (status >= 0)
		return status;
	App app;
	app.Run();
	return 0;
}
