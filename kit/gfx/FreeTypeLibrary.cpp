// Loading FreeType at run time.
#include "gfx/FreeTypeLibrary.h"

#include "support/LibrarySymbol.h"

#include <dlfcn.h>

#include <mutex>

namespace gfx::font {

namespace {

// Fills one process-wide table of FreeType entry points from the file named here. The first
// LoadFreeType() call settles the outcome, and later calls repeat it, success or failure.
const char* sFile = "libfreetype.so.6";

bool Load(FreeTypeLibrary* f)
{
	// RTLD_NOW makes unresolved symbols fail here, not in a later call; RTLD_LOCAL keeps the
	// library's symbols out of global lookup.
	void* l = dlopen(sFile, RTLD_NOW | RTLD_LOCAL);
	if (l == nullptr)
		return false;
	// Stops at the first missing symbol, so after false the table may be partly filled and must
	// not be used.
	return kit::FindSymbol(l, "FT_Init_FreeType", &f->Init_FreeType) &&
		   kit::FindSymbol(l, "FT_Done_FreeType", &f->Done_FreeType) &&
		   kit::FindSymbol(l, "FT_New_Memory_Face", &f->New_Memory_Face) &&
		   kit::FindSymbol(l, "FT_Done_Face", &f->Done_Face) &&
		   kit::FindSymbol(l, "FT_Select_Charmap", &f->Select_Charmap) &&
		   kit::FindSymbol(l, "FT_Sfnt_Table_Info", &f->Sfnt_Table_Info) &&
		   kit::FindSymbol(l, "FT_Get_Char_Index", &f->Get_Char_Index) &&
		   kit::FindSymbol(l, "FT_Set_Char_Size", &f->Set_Char_Size) &&
		   kit::FindSymbol(l, "FT_Load_Glyph", &f->Load_Glyph) &&
		   kit::FindSymbol(l, "FT_Render_Glyph", &f->Render_Glyph);
}

} // namespace

const FreeTypeLibrary* LoadFreeType()
{
	static FreeTypeLibrary library;
	static bool loaded = false;
	static std::once_flag once;
	// Threads arriving during the first load wait here, so none sees a half-filled table.
	std::call_once(once, [] { loaded = Load(&library); });
	return loaded ? &library : nullptr;
}

void SetFreeTypeFileForTests(const char* file)
{
	// Keeps the pointer, not a copy: the string must stay valid until the first load.
	sFile = file;
}

} // namespace gfx::font
