#include "App.h"
#include "PickMode.h"

int main(int argc, char** argv)
{
	// Before the application exists: the pick meets no running instance.
	if (WantsPickMode(argc, argv))
		return RunPickMode(argc, argv);
	App app;
	app.Run();
	return 0;
}
