/*
 * Reports a broken KIT_ASSERT on stderr, then aborts; compiled only when KIT_ASSERTIONS is
 * defined.
 */
#include "support/KitAssert.h"

#ifdef KIT_ASSERTIONS

#include "support/ProgramName.h"

#include <cstdio>
#include <cstdlib>

void kit::AssertionFailed(const char* condition, const char* file, int line)
{
	std::fprintf(stderr, "%s: %s:%d: %s\n", ProgramName().c_str(), file, line, condition);
	std::abort();
}

#endif
