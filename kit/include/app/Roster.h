#ifndef _ROSTER_H
#define _ROSTER_H

#include <SupportDefs.h>

// Launch flags, as "BEOS:APP_FLAGS" stores them.
enum {
	B_SINGLE_LAUNCH = 0x0,
	B_MULTIPLE_LAUNCH = 0x1,
	B_EXCLUSIVE_LAUNCH = 0x2,
	B_LAUNCH_MASK = 0x3,
	B_BACKGROUND_APP = 0x4,
	B_ARGV_ONLY = 0x8
};

#endif
