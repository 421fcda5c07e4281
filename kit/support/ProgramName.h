#ifndef KIT_PROGRAM_NAME_H
#define KIT_PROGRAM_NAME_H

// The running program's short name, so what the kit leaves on the desktop
// and in logs is the program's own and two programs on the kit keep apart.
// The kit itself names no program: every name of its own comes from here.

#include <string>

namespace kit {

// From now on the name comes from this application signature's last word
// ("application/x-vnd.example-Paint2" gives "paint2").
void SetProgramSignature(const char* signature);

// Lower case letters and digits; the executable's name until an application
// signature is known, "kit" when neither gives one.
std::string ProgramName();

// The program's name in capitals, '_' and `suffix`: an environment variable
// of the program's own ("PAINT2_FACE_FILE").
std::string ProgramVariable(const char* suffix);

} // namespace kit

#endif
