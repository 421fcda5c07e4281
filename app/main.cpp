#include "App.h"
#include "CommandModes.h"

int main(int argc, char** argv)
{
	const int status = RunCommandMode(argc, argv);
	if (status >= 0)
		return status;
	App app;
	app.Run();
	return 0;
}
