#ifndef _FIND_DIRECTORY_H
#define _FIND_DIRECTORY_H

#include <SupportDefs.h>

class BPath;
class BVolume;

enum directory_which {
	B_USER_DIRECTORY = 3000,
	B_USER_CONFIG_DIRECTORY = 3001,
	B_USER_SETTINGS_DIRECTORY = 3006
};

// B_USER_SETTINGS_DIRECTORY is $XDG_CONFIG_HOME when that is an absolute path,
// else ~/.config. The directory is created only when createIt is true.
status_t find_directory(directory_which which, BPath* path, bool createIt = false,
						BVolume* volume = NULL);

#endif
