// Opening the interface face once, on first use, and
// the desktop faces for the characters it lacks.
#include "gfx/FontLoader.h"

#include "gfx/BakedFace.h"
#include "gfx/BuiltinFace.h"
#include "gfx/FontFace.h"
#include "gfx/FontMatch.h"

#include <condition_variable>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace gfx::font::loader {

namespace {

enum class Stage { kIdle, kLoading, kDone };

// Never freed: window threads may still draw while the process exits.
struct State
{
	std::mutex lock;
	std::condition_variable done;
	Stage stage = Stage::kIdle;
	OutlineFace* face = nullptr;
};

State& Shared()
{
	static State* state = new State;
	return *state;
}

// Faces from fontconfig by file, so two code points found in one file share
// it. Never freed, as the state above.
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
	if (const char* path = std::getenv("QUELVA_FACE_FILE"))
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

void Load()
{
	OutlineFace* face = Open();
	State& state = Shared();
	std::lock_guard lock(state.lock);
	state.face = face;
	state.stage = Stage::kDone;
	state.done.notify_all();
}

// True when the caller is the one to load.
bool Claim(State& state)
{
	if (state.stage != Stage::kIdle)
		return false;
	state.stage = Stage::kLoading;
	return true;
}

} // namespace

OutlineFace* Face()
{
	State& state = Shared();
	std::unique_lock lock(state.lock);
	if (Claim(state)) {
		lock.unlock();
		Load();
		lock.lock();
	}
	state.done.wait(lock, [&state] { return state.stage == Stage::kDone; });
	return state.face;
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
