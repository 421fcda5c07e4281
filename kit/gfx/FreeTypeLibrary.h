#ifndef GFX_FREETYPE_LIBRARY_H
#define GFX_FREETYPE_LIBRARY_H

// FreeType, loaded when a face first needs it: text at the sizes baked into
// the program never does, so a start-up maps neither FreeType nor the
// libraries it brings (PNG, zlib, brotli, bzip2).
// Implements: the functions the outline faces call, through the kit's
// loader of late libraries (support/LibrarySymbol.h).
// Lacks: unloading (the faces keep pointers into the library).

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include "support/LibrarySymbol.h"

namespace gfx::font {

// The functions the outline faces call.
#define GFX_FREETYPE_SYMBOLS(X)                                                                    \
	X(FT_, Init_FreeType)                                                                          \
	X(FT_, Done_FreeType)                                                                          \
	X(FT_, New_Memory_Face)                                                                        \
	X(FT_, Done_Face)                                                                              \
	X(FT_, Select_Charmap)                                                                         \
	X(FT_, Sfnt_Table_Info)                                                                        \
	X(FT_, Get_Char_Index)                                                                         \
	X(FT_, Set_Char_Size)                                                                          \
	X(FT_, Load_Glyph)                                                                             \
	X(FT_, Render_Glyph)

KIT_LIBRARY_TABLE(FreeTypeLibrary, GFX_FREETYPE_SYMBOLS)

// Loads the library on the first call; null when it or one of the functions
// is missing. Any thread; the library stays loaded.
const FreeTypeLibrary* LoadFreeType();

// For tests, before the first load: the file to open instead of the
// library's run-time name.
void SetFreeTypeFileForTests(const char* file);

} // namespace gfx::font

#endif
