// Loading FreeType at run time.
#include "gfx/FreeTypeLibrary.h"

namespace gfx::font {

namespace {

// Fills one process-wide table of FreeType entry points from the file named here. The first
// LoadFreeType() call settles the outcome, and later calls repeat it, success or failure.
const char* sFile = "libfreetype.so.6";

} // namespace

const FreeTypeLibrary* LoadFreeType()
{
	return kit::LoadLibraryTable<FreeTypeLibrary>(sFile);
}

void SetFreeTypeFileForTests(const char* file)
{
	// Keeps the pointer, not a copy: the string must stay valid until the first load.
	sFile = file;
}

} // namespace gfx::font
