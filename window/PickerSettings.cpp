// The settings file: the wells, the current color, the background, the
// notation and, when not at their defaults, the copy format and the Color
// Info window; written when the window quits and read once while it is built.
#include "PickerWindow.h"

#include "BackgroundView.h"
#include "ColorControl.h"
#include "ColorField.h"
#include "ColorWell.h"
#include "Notation.h"

#include <Application.h>
#include <File.h>
#include <FindDirectory.h>
#include <Message.h>
#include <Path.h>
#include <SafeFile.h>

namespace {

const char kSettingsName[] = "Quelva";
constexpr uint32 kSettingsWhat = 1;
// The program writes a few hundred bytes; anything this big is not ours.
constexpr off_t kLargestSettings = 1 << 20;
// An unreadable file is kept under this suffix when the first save replaces it.
const char kDamagedSuffix[] = ".damaged";

bool SettingsPath(BPath* path)
{
	if (find_directory(B_USER_SETTINGS_DIRECTORY, path, false, NULL) != B_OK)
		return false;
	path->Append(kSettingsName, true);
	return true;
}

BString WellFieldName(int32 index)
{
	BString name;
	name << index;
	return name;
}

void AddColor(BMessage* message, const char* name, rgb_color color)
{
	const uint8 bytes[4] = {color.red, color.green, color.blue, color.alpha};
	message->AddData(name, B_RGB_COLOR_TYPE, bytes, 4, true, 1);
}

} // namespace

bool window::SaveSettings() const
{
	BPath path;
	if (!SettingsPath(&path))
		return false;

	BMessage settings(kSettingsWhat);
	for (int32 i = 0; i < kWellCount; i++)
		AddColor(&settings, WellFieldName(i).String(), well[i]->GetColor());
	AddColor(&settings, "color", color);
	AddColor(&settings, "back", background->ViewColor());
	settings.AddInt32("mode", mode);
	// Only what differs from the defaults, so that a file saved with hex and
	// the Color Info window closed is the one the classic picker writes.
	if (copyFormat != FORMAT_HEX)
		settings.AddString("format", ColorFormatName(copyFormat));
	if (infoOpen)
		settings.AddBool("info", true);

	// Written beside the old file and renamed over it, so a failed save
	// leaves the old settings as they were.
	BSafeFile file(path.Path(), damaged ? kDamagedSuffix : NULL);
	if (file.InitCheck() != B_OK || settings.Flatten(&file) != B_OK)
		return false;
	return file.Commit() == B_OK;
}

void window::Quit()
{
	SaveSettings();
	be_app->PostMessage(B_QUIT_REQUESTED);
	BWindow::Quit();
}

void window::LoadPrefs()
{
	BPath path;
	if (!SettingsPath(&path))
		return;
	BFile file;
	status_t opened = file.SetTo(path.Path(), B_READ_ONLY);
	if (opened != B_OK) {
		damaged = opened != B_ENTRY_NOT_FOUND;
		return;
	}
	off_t size = 0;
	BMessage settings;
	if (file.GetSize(&size) != B_OK || size > kLargestSettings ||
		settings.Unflatten(&file) != B_OK) {
		damaged = true;
		return;
	}

	rgb_color found;
	for (int32 i = 0; i < kWellCount; i++) {
		if (FindColorField(&settings, WellFieldName(i).String(), &found))
			well[i]->SetColor(found);
	}

	int32 saved = 0;
	if (settings.FindInt32("mode", &saved) == B_OK && saved != mode && uint32(saved) <= 2) {
		BMessage restore(MSG_MODE);
		restore.AddInt32("index", saved);
		PostMessage(&restore);
	}

	if (FindColorField(&settings, "back", &found))
		background->SetViewColor(found);

	if (FindColorField(&settings, "color", &found)) {
		color = found;
		slider[0]->SetValue(color.red);
		slider[1]->SetValue(color.green);
		slider[2]->SetValue(color.blue);
		for (ColorControl* control : slider)
			control->Invoke();
	}

	const char* format = NULL;
	color_format savedFormat = FORMAT_HEX;
	if (settings.FindString("format", &format) == B_OK && FindColorFormat(format, &savedFormat))
		copyFormat = savedFormat;
	bool infoWasOpen = false;
	if (settings.FindBool("info", &infoWasOpen) == B_OK && infoWasOpen)
		PostMessage(MSG_INFO);
}
