#ifndef GFX_FONT_LOADER_H
#define GFX_FONT_LOADER_H

namespace gfx::font {

class OutlineFace;

// Finds and opens the desktop face once per process.
namespace loader {

// Starts the search in a thread of its own; later calls do nothing.
void Start();
// The desktop face, null when there is none. Waits while a search runs, or
// runs it in the calling thread when none was started.
OutlineFace* Face();

} // namespace loader
} // namespace gfx::font

#endif
