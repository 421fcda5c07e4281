// Finding desktop faces through fontconfig, for when the built-in face is
// unusable or lacks a character. The library is loaded on first use, so a
// start-up that never needs it does not load it either.
#include "gfx/FontMatch.h"

#include <fontconfig/fontconfig.h>

#include "support/LibrarySymbol.h"

#include <memory>
#include <mutex>

namespace gfx::font {

namespace {

// The entry points used, named as the library names them.
#define GFX_FONTCONFIG_SYMBOLS(X)                                                                  \
	X(, FcInitLoadConfigAndFonts)                                                                  \
	X(, FcNameParse)                                                                               \
	X(, FcPatternAddInteger)                                                                       \
	X(, FcPatternAddBool)                                                                          \
	X(, FcPatternAddCharSet)                                                                       \
	X(, FcPatternGetString)                                                                        \
	X(, FcPatternGetInteger)                                                                       \
	X(, FcPatternDestroy)                                                                          \
	X(, FcConfigSubstitute)                                                                        \
	X(, FcDefaultSubstitute)                                                                       \
	X(, FcFontMatch)                                                                               \
	X(, FcCharSetCreate)                                                                           \
	X(, FcCharSetAddChar)                                                                          \
	X(, FcCharSetDestroy)

KIT_LIBRARY_TABLE(Library, GFX_FONTCONFIG_SYMBOLS)

const Library* sLibrary = nullptr;

struct PatternDeleter
{
	void operator()(FcPattern* pattern) const { sLibrary->FcPatternDestroy(pattern); }
};

struct CharSetDeleter
{
	void operator()(FcCharSet* set) const { sLibrary->FcCharSetDestroy(set); }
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
		// Never unloaded: the configuration lives as long as the process.
		sLibrary = kit::LoadLibraryTable<Library>("libfontconfig.so.1");
		if (sLibrary != nullptr)
			sConfig = sLibrary->FcInitLoadConfigAndFonts();
	}
	return sConfig;
}

bool AddCodePoint(FcPattern* pattern, uint32 codePoint)
{
	CharSet set(sLibrary->FcCharSetCreate());
	return set != nullptr && sLibrary->FcCharSetAddChar(set.get(), codePoint) &&
		   sLibrary->FcPatternAddCharSet(pattern, FC_CHARSET, set.get());
}

} // namespace

std::optional<FontFile> MatchSansFace(uint32 codePoint)
{
	std::lock_guard lock(sLock);
	FcConfig* config = Config();
	if (config == nullptr)
		return std::nullopt;
	const Library& fc = *sLibrary;
	Pattern pattern(fc.FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif")));
	if (pattern == nullptr)
		return std::nullopt;
	fc.FcPatternAddInteger(pattern.get(), FC_WEIGHT, FC_WEIGHT_REGULAR);
	fc.FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
	fc.FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
	if (codePoint != 0 && !AddCodePoint(pattern.get(), codePoint))
		return std::nullopt;
	if (!fc.FcConfigSubstitute(config, pattern.get(), FcMatchPattern))
		return std::nullopt;
	fc.FcDefaultSubstitute(pattern.get());

	FcResult result;
	Pattern match(fc.FcFontMatch(config, pattern.get(), &result));
	if (match == nullptr)
		return std::nullopt;
	FcChar8* file = nullptr;
	if (fc.FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch)
		return std::nullopt;
	int index = 0;
	fc.FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
	return FontFile{reinterpret_cast<const char*>(file), int32(index)};
}

} // namespace gfx::font
