// A kit program with options of its own, for program_options.sh: it declares
// "--pick [--format NAME]" and "--contrast COLOR COLOR", then makes its
// application, which answers --help, refuses what is not declared, and
// takes the display only after both.

#include <Application.h>
#include <ProgramOptions.h>

int main()
{
	static const program_option kOptions[] = {
		{"--pick [--format NAME]", "pick a color and print it"},
		{"--contrast COLOR COLOR", "print the contrast of two colors"},
	};
	set_program_options(kOptions, 2);
	BApplication app("application/x-vnd.test-options");
	return 0;
}
