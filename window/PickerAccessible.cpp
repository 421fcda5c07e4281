// The names a screen reader gives the picker's widgets.
#include "PickerWindow.h"

#include "ColorControl.h"
#include "ColorView.h"
#include "ColorWell.h"

#include <String.h>
#include <TextControl.h>

void window::NameWidgets()
{
	static const char* const kChannels[3] = {"Red", "Green", "Blue"};
	for (int32 i = 0; i < 3; i++) {
		slider[i]->SetName(kChannels[i]);
		entry[i]->SetName((BString(kChannels[i]) << " value").String());
	}
	preview->SetName("Current color");
	for (int32 i = 0; i < kWellCount; i++)
		well[i]->SetName((BString("Well ") << (i + 1)).String());
}
