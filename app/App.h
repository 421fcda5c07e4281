#ifndef QUELVA_APP_H
#define QUELVA_APP_H

#include <Application.h>

// The application object: creates and shows the picker window, answers About.
class App : public BApplication
{
public:
	App();
	~App() override;

	void AboutRequested() override;
};

#endif
