#ifndef KIT_STORAGE_ERRORS_H
#define KIT_STORAGE_ERRORS_H

#include <SupportDefs.h>

namespace kit {

// The Be code for a failed system call's errno.
status_t StatusFromErrno(int error);

} // namespace kit

#endif
