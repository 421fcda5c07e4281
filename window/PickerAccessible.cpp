// The names a screen reader gives the picker's widgets.
#include "PickerWindow.h"

#include "ColorControl.h"
#include "ColorView.h"
#include "ColorWell.h"

#include <Catalog.h>
#include <TextControl.h>

#include <cstdio>

void window::NameWidgets()
{
	static const char* const kChannels[3] = {B_TRANSLATE_MARK("Red"), B_TRANSLATE_MARK("Green"),
											 B_TRANSLATE_MARK("Blue")};
	static const char* const kEntries[3] = {B_TRANSLATE_MARK("Red value"),
											B_TRANSLATE_MARK("Green value"),
											B_TRANSLATE_MARK("Blue value")};
	for (int32 i = 0; i < 3; i++) {
		slider[i]->SetName(B_TRANSLATE(kChannels[i]));
		entry[i]->SetName(B_TRANSLATE(kEntries[i]));
	}
	preview->SetName(B_TRANSLATE("Current color"));
	for (int32 i = 0; i < kWellCount; i++) {
		// TRANSLATORS: the name a screen reader gives a well; %d is 1 to 13.
		const char* format = B_TRANSLATE("Well %d");
		// The catalogs are built with msgfmt --check, which keeps the %d.
		char name[64];
		snprintf(name, sizeof name, format, int(i + 1));
		well[i]->SetName(name);
	}
}
