#ifndef KIT_LIBRARY_SYMBOL_H
#define KIT_LIBRARY_SYMBOL_H

// The libraries the kit loads only when it needs them (fontconfig, FreeType,
// libdbus) are reached through tables of function pointers filled from dlsym.

#include <dlfcn.h>

namespace kit {

// Points `function` at the library's entry point `name`; false when the
// library has none by that name.
template <typename Function> bool FindSymbol(void* library, const char* name, Function* function)
{
	*function = reinterpret_cast<Function>(dlsym(library, name));
	return *function != nullptr;
}

} // namespace kit

#endif
