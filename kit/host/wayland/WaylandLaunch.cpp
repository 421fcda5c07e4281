// The single-launch socket.

#include "host/wayland/WaylandLaunch.h"

#include "support/ProgramName.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace host::wayland {

namespace {

constexpr int kAnswerMs = 1000;
constexpr size_t kRequestLimit = 512;
const char kRequest[] = "activate ";

// Returns the path without its suffix, to which Claim adds ".socket" and ".lock", or "" when there
// is no runtime directory. Program "paint" with signature "x-vnd.Foo" gives "paint-x_vnd_Foo".
std::string SocketBase(const char* signature)
{
	const char* dir = getenv("XDG_RUNTIME_DIR");
	if (dir == nullptr || *dir == '\0')
		return "";
	std::string name = kit::ProgramName() + "-";
	for (const char* c = signature; *c != '\0' && name.size() < 64; c++) {
		bool plain =
			(*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9');
		name += plain ? *c : '_';
	}
	return std::string(dir) + "/" + name;
}

bool AddressOf(const std::string& path, sockaddr_un* address)
{
	*address = {};
	address->sun_family = AF_UNIX;
	// Equality fails too, since the copy below takes the terminating NUL along.
	if (path.size() >= sizeof(address->sun_path))
		return false;
	memcpy(address->sun_path, path.c_str(), path.size() + 1);
	return true;
}

// Reads up to a newline within the time left; false on anything else.
bool ReadLine(int fd, std::string* line)
{
	line->clear();
	for (;;) {
		pollfd p = {fd, POLLIN, 0};
		if (poll(&p, 1, kAnswerMs) <= 0)
			return false;
		char c;
		// One byte at a time, so nothing past the newline is taken from the socket.
		ssize_t n = read(fd, &c, 1);
		if (n < 0 && (errno == EINTR || errno == EAGAIN))
			continue;
		// End of file before a newline fails. This test comes ahead of the newline's, so the
		// longest line accepted has 511 characters.
		if (n <= 0 || line->size() >= kRequestLimit)
			return false;
		if (c == '\n')
			return true;
		*line += c;
	}
}

void WriteAll(int fd, const std::string& text)
{
	size_t done = 0;
	while (done < text.size()) {
		// Without MSG_NOSIGNAL a peer that hung up would end the process with SIGPIPE; here it is
		// an error that ends the loop.
		ssize_t n = send(fd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
		if (n < 0 && errno == EINTR)
			continue;
		if (n <= 0)
			return;
		done += size_t(n);
	}
}

} // namespace

WaylandLaunch::~WaylandLaunch()
{
	if (fListen >= 0)
		close(fListen);
}

bool WaylandLaunch::Claim(const char* signature, const std::string& token)
{
	std::string base = SocketBase(signature);
	sockaddr_un address;
	if (base.empty() || !AddressOf(base + ".socket", &address))
		return true;
	// Held from the question until the socket listens, so a second launch waits here and then
	// finds someone to ask. If the file can't be opened, the claim goes on without it.
	int lock = open((base + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
	if (lock >= 0)
		flock(lock, LOCK_EX);
	bool first = !AskRunning(address.sun_path, token);
	if (first) {
		// bind fails on a path that exists, even when nobody listens there any more.
		unlink(address.sun_path);
		fListen = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
		if (fListen >= 0 &&
			(bind(fListen, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
			 listen(fListen, 4) != 0)) {
			// The launch still counts as the first, but Fd() stays -1 and later launches get no
			// answer.
			close(fListen);
			fListen = -1;
		}
	}
	if (lock >= 0)
		close(lock);
	return first;
}

// True when an instance listens there and said it comes forward.
bool WaylandLaunch::AskRunning(const std::string& path, const std::string& token)
{
	sockaddr_un address;
	AddressOf(path, &address);
	int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
	if (fd < 0)
		return false;
	bool answered = false;
	// Connecting proves only that a socket listens; the answer comes once that process runs
	// Accept.
	if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0) {
		WriteAll(fd, kRequest + token + "\n");
		std::string answer;
		answered = ReadLine(fd, &answer) && answer == "ok";
	}
	close(fd);
	return answered;
}

bool WaylandLaunch::Accept(std::string* token)
{
	int fd = accept4(fListen, nullptr, nullptr, SOCK_CLOEXEC);
	if (fd < 0)
		return false;
	std::string request;
	// "activate " with nothing after it is a good request with an empty token.
	bool good = ReadLine(fd, &request) && request.compare(0, strlen(kRequest), kRequest) == 0;
	if (good) {
		*token = request.substr(strlen(kRequest));
		WriteAll(fd, "ok\n");
	}
	close(fd);
	return good;
}

} // namespace host::wayland
