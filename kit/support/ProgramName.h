#ifndef KIT_PROGRAM_NAME_H
#define KIT_PROGRAM_NAME_H

// The running program's short name, so what the kit leaves on the desktop
// and in logs is the program's own and two programs on the kit keep apart.

#include <string>

namespace kit {

// From now on the name comes from this application signature's last word
// ("application/x-vnd.pxn-Quelva" gives "quelva").
void SetProgramSignature(const char* signature);

// Lower case letters and digits; the executable's name until an application
// signature is known, "kit" when neither gives one.
std::string ProgramName();

// "_QUELVA_" followed by `suffix`: an X atom or selection of this program's own.
std::string ProgramAtomName(const char* suffix);

} // namespace kit

#endif
