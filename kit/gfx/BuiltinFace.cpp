// The built-in face's bytes, taken into the read-only data at build time.
// Pages of the face that FreeType never reads stay on disk.
#include "gfx/BuiltinFace.h"

#ifndef KIT_BUILTIN_FACE_FILE
#error "KIT_BUILTIN_FACE_FILE names the font file to build in"
#endif

asm(".pushsection .rodata.kit_builtin_face, \"a\"\n"
	".balign 16\n"
	"kit_builtin_face_start:\n"
	".incbin \"" KIT_BUILTIN_FACE_FILE "\"\n"
	"kit_builtin_face_end:\n"
	".popsection\n");

extern "C" const uint8 kit_builtin_face_start[];
extern "C" const uint8 kit_builtin_face_end[];

namespace gfx::font {

const uint8* BuiltinFaceData()
{
	return kit_builtin_face_start;
}

size_t BuiltinFaceSize()
{
	return size_t(kit_builtin_face_end - kit_builtin_face_start);
}

} // namespace gfx::font
