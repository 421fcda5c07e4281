#include "App.h"

#include "PickerWindow.h"
#include "Signature.h"

#include <Alert.h>
#include <Catalog.h>

App::App() : BApplication(kAppSignature)
{
	(new window())->Show();
}

App::~App() = default;

void App::AboutRequested()
{
	// Four lines; the last is kept for the project's address, once it has one.
	const char* text = B_TRANSLATE("Quelva 1.0\n"
								   "\xC2\xA9 2026 The Quelva developers\n"
								   "\n");
	BAlert* alert =
		new BAlert("", text, B_TRANSLATE("Ok"), NULL, NULL, B_WIDTH_AS_USUAL, B_INFO_ALERT);
	alert->Go(NULL);
}
