#ifndef HOST_X11_X11_ATOM_NAME_H
#define HOST_X11_X11_ATOM_NAME_H

#include <string>

namespace host::x11 {

// The program's name in capitals between underscores, then `suffix`
// ("_PAINT2_SELECTION"): an X atom or selection of this program's own, so two
// programs on the kit never answer for each other.
std::string ProgramAtomName(const char* suffix);

} // namespace host::x11

#endif
