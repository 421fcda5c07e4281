#ifndef GFX_FREETYPE_LIBRARY_H
#define GFX_FREETYPE_LIBRARY_H

// FreeType, loaded when a face first needs it: text at the sizes baked into
// the program never does, so a start-up maps neither FreeType nor the
// libraries it brings (PNG, zlib, brotli, bzip2).
// Implements: the functions the outline faces call, from one dlopen of the
// library's run-time name and a dlsym each; the header gives their types.
// Lacks: unloading (the faces keep pointers into the library).

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

namespace gfx::font {

struct FreeTypeLibrary
{
	decltype(&::FT_Init_FreeType) Init_FreeType;
	decltype(&::FT_Done_FreeType) Done_FreeType;
	decltype(&::FT_New_Memory_Face) New_Memory_Face;
	decltype(&::FT_Done_Face) Done_Face;
	decltype(&::FT_Select_Charmap) Select_Charmap;
	decltype(&::FT_Sfnt_Table_Info) Sfnt_Table_Info;
	decltype(&::FT_Get_Char_Index) Get_Char_Index;
	decltype(&::FT_Set_Char_Size) Set_Char_Size;
	decltype(&::FT_Load_Glyph) Load_Glyph;
	decltype(&::FT_Render_Glyph) Render_Glyph;
};

// Loads the library on the first call; null when it or one of the functions
// is missing. Any thread; the library stays loaded.
const FreeTypeLibrary* LoadFreeType();

// For tests, before the first load: the file to open instead of the
// library's run-time name.
void SetFreeTypeFileForTests(const char* file);

} // namespace gfx::font

#endif
