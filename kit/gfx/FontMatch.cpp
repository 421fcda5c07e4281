// Finding desktop faces through fontconfig, for when the built-in face is
// unusable or lacks a character.
#include "gfx/FontMatch.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <mutex>

namespace gfx::font {

namespace {

struct PatternDeleter
{
	void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};

struct CharSetDeleter
{
	void operator()(FcCharSet* set) const { FcCharSetDestroy(set); }
};

using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;
using CharSet = std::unique_ptr<FcCharSet, CharSetDeleter>;

std::mutex sLock;
// A configuration of our own, loaded on the first search and kept, since a
// process that needed fontconfig once tends to need it again.
FcConfig* sConfig = nullptr;
bool sTried = false;

FcConfig* Config()
{
	if (!sTried) {
		sTried = true;
		sConfig = FcInitLoadConfigAndFonts();
	}
	return sConfig;
}

bool AddCodePoint(FcPattern* pattern, uint32 codePoint)
{
	CharSet set(FcCharSetCreate());
	return set != nullptr && FcCharSetAddChar(set.get(), codePoint) &&
		   FcPatternAddCharSet(pattern, FC_CHARSET, set.get());
}

} // namespace

std::optional<FontFile> MatchSansFace(uint32 codePoint)
{
	std::lock_guard lock(sLock);
	FcConfig* config = Config();
	if (config == nullptr)
		return std::nullopt;
	Pattern pattern(FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif")));
	if (pattern == nullptr)
		return std::nullopt;
	FcPatternAddInteger(pattern.get(), FC_WEIGHT, FC_WEIGHT_REGULAR);
	FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
	FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
	if (codePoint != 0 && !AddCodePoint(pattern.get(), codePoint))
		return std::nullopt;
	if (!FcConfigSubstitute(config, pattern.get(), FcMatchPattern))
		return std::nullopt;
	FcDefaultSubstitute(pattern.get());

	FcResult result;
	Pattern match(FcFontMatch(config, pattern.get(), &result));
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
