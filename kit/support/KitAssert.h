#ifndef KIT_KIT_ASSERT_H
#define KIT_KIT_ASSERT_H

// What must never happen inside the kit, checked in every build but release
// (KIT_ASSERTIONS). Misuse that is legal for a program keeps its error return;
// this is for broken invariants. Give the reason in the condition:
//   KIT_ASSERT(locked && "drawing needs the window's lock");

#ifdef KIT_ASSERTIONS

namespace kit {
[[noreturn]] void AssertionFailed(const char* condition, const char* file, int line);
}

#define KIT_ASSERT(condition)                                                                      \
	((condition) ? void(0) : kit::AssertionFailed(#condition, __FILE__, __LINE__))

#else

// Unevaluated, so what only the check reads still counts as used.
#define KIT_ASSERT(condition) ((void)sizeof(!(condition)))

#endif

#endif
