// The built-in face's bytes, taken into the read-only data at build time.
// Pages of the face that FreeType never reads stay on disk: the face has
// 64 KiB blocks to itself, the most the kernel maps around a page fault, so
// that reading the data next to it maps none of it.
#include "gfx/BuiltinFace.h"

#ifndef KIT_BUILTIN_FACE_FILE
#error "KIT_BUILTIN_FACE_FILE names the font file to build in"
#endif

asm(".pushsection .rodata.kit_builtin_face, \"a\"\n"
	".balign 65536\n"
	"kit_builtin_face_start:\n"
	".incbin \"" KIT_BUILTIN_FACE_FILE "\"\n"
	"kit_builtin_face_end:\n"
	".balign 65536\n"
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
