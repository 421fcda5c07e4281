/*
 * Puts an underscore before what kit::ProgramVariable makes of the suffix.
 */
#include "host/x11/X11AtomName.h"

#include "support/ProgramName.h"

std::string host::x11::ProgramAtomName(const char* suffix)
{
	std::string name = "_";
	name += kit::ProgramVariable(suffix);
	return name;
}
