#ifndef GFX_FONT_MATCH_H
#define GFX_FONT_MATCH_H

#include <SupportDefs.h>

#include <optional>
#include <string>

namespace gfx::font {

struct FontFile
{
	std::string path;
	int32 index;
};

// Asks fontconfig for the desktop's regular sans face. Empty when fontconfig
// cannot start or knows no font at all. Slow: it reads the font caches.
std::optional<FontFile> MatchSansFace();

} // namespace gfx::font

#endif
