// Opening the interface face once, on first use, and
// the desktop faces for the characters it lacks.
#include "gfx/FontLoader.h"

#include "gfx/BakedFace.h"
#include "gfx/BuiltinFace.h"
#include "gfx/FontFace.h"
#include "gfx/FontMatch.h"
#include "support/ProgramName.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace gfx::font::loader {

namespace {

// Faces from fontconfig by file, so two code points found in one file share
// it. Never freed: window threads may still draw while the process exits.
struct Fallbacks
{
	std::mutex lock;
	std::map<uint32, OutlineFace*> byCodePoint;
	std::map<std::pair<std::string, int32>, OutlineFace*> byFile;
};

Fallbacks& SharedFallbacks()
{
	static Fallbacks* fallbacks = new Fallbacks;
	return *fallbacks;
}

std::unique_ptr<OutlineFace> OpenFixed()
{
	if (const char* path = std::getenv(kit::ProgramVariable("FACE_FILE").c_str()))
		return OutlineFace::Open(path, 0);
	// The build's own bytes: FreeType checks them only when the baked glyphs
	// do not cover a request.
	return OutlineFace::OpenBaked(BuiltinFaceData(), BuiltinFaceSize(), kBuiltinGlyphs);
}

OutlineFace* Open()
{
	if (std::unique_ptr<OutlineFace> face = OpenFixed())
		return face.release();
	std::optional<FontFile> file = MatchSansFace();
	if (!file)
		return nullptr;
	return OutlineFace::Open(file->path.c_str(), file->index).release();
}

} // namespace

OutlineFace* Face()
{
	// Never freed, as the fallbacks.
	static OutlineFace* const face = Open();
	return face;
}

OutlineFace* FaceFor(uint32 codePoint)
{
	Fallbacks& fallbacks = SharedFallbacks();
	std::lock_guard lock(fallbacks.lock);
	auto known = fallbacks.byCodePoint.find(codePoint);
	if (known != fallbacks.byCodePoint.end())
		return known->second;

	OutlineFace*& face = fallbacks.byCodePoint[codePoint];
	std::optional<FontFile> file = MatchSansFace(codePoint);
	if (!file)
		return nullptr;
	auto [opened, added] = fallbacks.byFile.try_emplace({file->path, file->index}, nullptr);
	if (added)
		opened->second = OutlineFace::Open(file->path.c_str(), file->index).release();
	// fontconfig names its closest face even when no face has the character.
	if (opened->second != nullptr && opened->second->Has(codePoint))
		face = opened->second;
	return face;
}

} // namespace gfx::font::loader
