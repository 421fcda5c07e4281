#ifndef GFX_FONT_LOADER_H
#define GFX_FONT_LOADER_H

#include <SupportDefs.h>

namespace gfx::font {

class OutlineFace;

// Opens the interface face once per process: the built-in face, or when it
// cannot be used the desktop's sans face through fontconfig.
//
// Test hook: when the program's variable <NAME>_FACE_FILE is set (see
// kit::ProgramVariable), the file it names takes the built-in face's place
// (missing, damaged and unreadable faces are tested that way).
namespace loader {

// The interface face, null when there is none (the bitmap font is drawn
// then). The first call opens it; threads calling meanwhile wait for it.
// The built-in face opens at once: FreeType waits for text its baked
// glyphs lack.
OutlineFace* Face();
// A desktop face that has the code point the interface face lacks, null
// when fontconfig knows none. Each code point is looked up once.
OutlineFace* FaceFor(uint32 codePoint);

} // namespace loader
} // namespace gfx::font

#endif
