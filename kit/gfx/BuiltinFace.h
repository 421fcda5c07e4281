#ifndef GFX_BUILTIN_FACE_H
#define GFX_BUILTIN_FACE_H

#include <SupportDefs.h>

#include <cstddef>

namespace gfx::font {

// The interface face built into the program (Liberation Sans Regular): the
// same pixels on every machine, with no font search and no file to read.
const uint8* BuiltinFaceData();
size_t BuiltinFaceSize();

} // namespace gfx::font

#endif
