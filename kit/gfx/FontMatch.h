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

// Asks fontconfig for the desktop's regular sans face; with a code point,
// for the sans face that best covers it (which may still lack it). Empty
// when fontconfig cannot start or knows no font at all. The first call is
// slow: it reads fontconfig's configuration and caches, which then stay
// loaded for later calls. Safe to call from any thread.
std::optional<FontFile> MatchSansFace(uint32 codePoint = 0);

} // namespace gfx::font

#endif
