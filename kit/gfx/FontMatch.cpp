// Finding the desktop's sans face through fontconfig.
#include "gfx/FontMatch.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace gfx::font {

namespace {

struct ConfigDeleter
{
	void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};

struct PatternDeleter
{
	void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};

using Config = std::unique_ptr<FcConfig, ConfigDeleter>;
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

} // namespace

std::optional<FontFile> MatchSansFace()
{
	// A configuration of our own, dropped once the file is known, so nothing
	// of fontconfig stays in memory.
	Config config(FcInitLoadConfigAndFonts());
	if (config == nullptr)
		return std::nullopt;
	Pattern pattern(FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif")));
	if (pattern == nullptr)
		return std::nullopt;
	FcPatternAddInteger(pattern.get(), FC_WEIGHT, FC_WEIGHT_REGULAR);
	FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
	FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
	if (!FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern))
		return std::nullopt;
	FcDefaultSubstitute(pattern.get());

	FcResult result;
	Pattern match(FcFontMatch(config.get(), pattern.get(), &result));
	if (match == nullptr)
		return std::nullopt;
	FcChar8* file = nullptr;
	if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch)
		return std::nullopt;
	int index = 0;
	FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
	return FontFile{reinterpret_cast<const char*>(file), int32(index)};
}

} // namespace gfx::font
