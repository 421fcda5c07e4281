/*
 * Puts up the picker window while the application is constructed, before Run().
 */
#include "App.h"

#include "PickerWindow.h"
#include "Signature.h"

#include <Alert.h>

static const char kAboutText[] = "Quelva 1.0\n"
								 "\xC2\xA9 2026 The Quelva developers\n"
								 "\n"
								 "https://quelva.org/";

App::App() : BApplication(kAppSignature)
{
	(new window())->Show();
}

App::~App() = default;

void App::AboutRequested()
{
	BAlert* alert = new BAlert("", kAboutText, "Ok", NULL, NULL, B_WIDTH_AS_USUAL, B_INFO_ALERT);
	// The NULL invoker selects the asynchronous Go(), which returns at once.
	alert->Go(NULL);
}
