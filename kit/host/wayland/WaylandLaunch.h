#ifndef HOST_WAYLAND_WAYLAND_LAUNCH_H
#define HOST_WAYLAND_WAYLAND_LAUNCH_H

// Single launch without an X server: a per-user socket keyed by the
// signature.
// Implements: the socket's path in XDG_RUNTIME_DIR, the claim taken under
// flock on a lock file (so two launches at once cannot both win), a stale
// socket of an ended instance (one nobody answers on) taken over, the
// request to come forward with the desktop's activation token ("activate
// <token>") and its answer ("ok"), each within a second.
// Lacks: passing arguments to the running instance; without XDG_RUNTIME_DIR
// every launch is the first.

#include <string>

namespace host::wayland {

class WaylandLaunch
{
public:
	~WaylandLaunch();

	// True when this process is the first (it listens from now on); false
	// when a running one answered the request to come forward.
	bool Claim(const char* signature, const std::string& token);
	// The listening socket, -1 when none.
	int Fd() const { return fListen; }
	// A request came: the token it carried ("" for none) once it is read.
	bool Accept(std::string* token);

private:
	bool AskRunning(const std::string& path, const std::string& token);

	int fListen = -1;
};

} // namespace host::wayland

#endif
