#include "App.h"
#include "CommandModes.h"

#include <Catalog.h>
#include <ProgramOptions.h>

int main(int argc, char** argv)
{
	const int status = RunCommandMode(argc, argv);
	if (status >= 0)
		return status;
	// The modes above, for --help; the application refuses every other option.
	const program_option options[] = {
		{"--convert COLOR [--format NAME]",
		 B_TRANSLATE("print COLOR in every format, or in the one named")},
		{"--contrast COLOR COLOR", B_TRANSLATE("print the WCAG contrast ratio of two colors")},
	};
	set_program_options(options, 2);
	App app;
	app.Run();
	return 0;
}
