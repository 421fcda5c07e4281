#ifndef KIT_LIBRARY_SYMBOL_H
#define KIT_LIBRARY_SYMBOL_H

// The libraries the kit loads only when it needs them (FreeType, fontconfig,
// libdbus), all one way: each has one list of the entry points it is called
// through, which makes its table of function pointers and fills it, and one
// call loads it.
//
//   #define PAINT_SYMBOLS(X) X(pt_, open) X(pt_, close)
//   KIT_LIBRARY_TABLE(PaintLibrary, PAINT_SYMBOLS)   // fields open, close
//   const PaintLibrary* p = kit::LoadLibraryTable<PaintLibrary>("libpaint.so.1");
//
// An entry is (prefix, name): the field is `name`, the library's symbol
// prefix and name, and the library's header gives its type.

#include <dlfcn.h>

namespace kit {

// Points `function` at the library's entry point `name`; false when the
// library has none by that name.
template <typename Function> bool FindSymbol(void* library, const char* name, Function* function)
{
	*function = reinterpret_cast<Function>(dlsym(library, name));
	return *function != nullptr;
}

// The table of `Table`'s library, loaded from `file` (a run-time name the
// loader looks up) on the first call from any thread; null, then and after,
// when the library or one of its entry points is missing. The library stays
// loaded: callers keep its pointers.
template <typename Table> const Table* LoadLibraryTable(const char* file)
{
	static const Table* const loaded = [file]() -> const Table* {
		void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
		if (library == nullptr)
			return nullptr;
		static Table table;
		if (!table.Bind(library)) {
			dlclose(library);
			return nullptr;
		}
		return &table;
	}();
	return loaded;
}

} // namespace kit

#define KIT_DECLARE_SYMBOL(prefix, name) decltype(&::prefix##name) name = nullptr;
#define KIT_FIND_SYMBOL(prefix, name) &&kit::FindSymbol(library, #prefix #name, &name)

// A table named `Table` with a field for each entry of `SYMBOLS`, and the
// Bind that fills them all from a loaded library or says one is missing.
#define KIT_LIBRARY_TABLE(Table, SYMBOLS)                                                          \
	struct Table                                                                                   \
	{                                                                                              \
		SYMBOLS(KIT_DECLARE_SYMBOL)                                                                \
		bool Bind(void* library) { return true SYMBOLS(KIT_FIND_SYMBOL); }                         \
	};

#endif
