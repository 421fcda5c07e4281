/*
 * Constructs the application, then blocks in Run() until it quits.
 */
#include "App.h"

int main(int, char**)
{
	App app;
	app.Run();
	return 0;
}
