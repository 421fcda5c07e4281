// Loading the desktop face once, in the background or on first use.
#include "gfx/FontLoader.h"

#include "gfx/FontFace.h"
#include "gfx/FontMatch.h"

#include <condition_variable>
#include <thread>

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

OutlineFace* Open()
{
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

void Start()
{
	State& state = Shared();
	std::lock_guard lock(state.lock);
	if (Claim(state))
		std::thread(Load).detach();
}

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

} // namespace gfx::font::loader
