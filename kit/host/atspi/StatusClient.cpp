// The session bus spoken directly, for the accessibility switch alone.

#include "host/atspi/StatusClient.h"

#include <OS.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace kit::atspi {

namespace {

// Talks to the session bus over one non-blocking socket to learn whether accessibility is on and
// where its bus is. Connect opens the socket, authenticates, says Hello and subscribes to changes;
// after that Enabled and BusAddress ask through Call, and StatusChanged drains signals. Receive
// cuts whole messages out of fBuffer into fMessage, which the next message overwrites. Close
// resets fFd to -1, and later calls then fail at once until Connect succeeds again.
constexpr bigtime_t kWait = 2000000; // any one step of the talk, at most
constexpr size_t kMaxLine = 512;	 // an authentication line
constexpr int kMaxPerRead = 256;	 // messages taken at a time, so a flood ends

constexpr const char* kBusName = "org.freedesktop.DBus";
constexpr const char* kBusPath = "/org/freedesktop/DBus";
constexpr const char* kStatusName = "org.a11y.Bus";
constexpr const char* kStatusPath = "/org/a11y/bus";
constexpr const char* kProperties = "org.freedesktop.DBus.Properties";

int HexDigit(char c)
{
	if (c >= '0' && c <= '9')
		return c - '0';
	if (c >= 'a' && c <= 'f')
		return c - 'a' + 10;
	if (c >= 'A' && c <= 'F')
		return c - 'A' + 10;
	return -1;
}

// Decodes the percent escapes of a bus address: "%2f" gives 2 * 16 + 15 = 47, a slash. An escape
// that is cut short or not hexadecimal fails the whole value.
bool Unescape(const std::string& text, std::string* value)
{
	value->clear();
	for (size_t i = 0; i < text.size(); i++) {
		if (text[i] != '%') {
			value->push_back(text[i]);
			continue;
		}
		if (i + 2 >= text.size() || HexDigit(text[i + 1]) < 0 || HexDigit(text[i + 2]) < 0)
			return false;
		value->push_back(char(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2])));
		i += 2;
	}
	return true;
}

// The time left is in microseconds and poll takes milliseconds. Adding one keeps a remainder of,
// say, 500 from becoming a zero timeout that would spin. Hangup and error count as ready, so the
// caller's next socket call reports them.
bool WaitFor(int fd, short events, bigtime_t deadline)
{
	const bigtime_t left = deadline - system_time();
	pollfd entry = {fd, events, 0};
	return left > 0 && poll(&entry, 1, int(left / 1000) + 1) == 1 &&
		   (entry.revents & (events | POLLHUP | POLLERR)) != 0;
}

// One "unix:" entry of an address list to a socket, or -1.
int ConnectEntry(const std::string& entry)
{
	if (entry.compare(0, 5, "unix:") != 0)
		return -1;
	sockaddr_un socketAddress = {};
	socketAddress.sun_family = AF_UNIX;
	socklen_t size = 0;
	// Starts behind "unix:" and walks the comma-separated pairs until one gives a usable address;
	// other keys are passed over.
	size_t from = 5;
	while (from <= entry.size() && size == 0) {
		size_t to = entry.find(',', from);
		if (to == std::string::npos)
			to = entry.size();
		const std::string pair = entry.substr(from, to - from);
		from = to + 1;
		const size_t equals = pair.find('=');
		std::string value;
		// The limit keeps one byte of sun_path free, for the leading nul of an abstract name or
		// the closing nul of a path.
		if (equals == std::string::npos || !Unescape(pair.substr(equals + 1), &value) ||
			value.empty() || value.size() >= sizeof(socketAddress.sun_path) - 1)
			continue;
		const std::string key = pair.substr(0, equals);
		const bool abstract = key == "abstract";
		if (!abstract && key != "path")
			continue;
		memcpy(socketAddress.sun_path + (abstract ? 1 : 0), value.data(), value.size());
		// The length counts just the bytes in use. An abstract name extends to the given length,
		// so passing the whole structure would name a different socket.
		size = socklen_t(offsetof(sockaddr_un, sun_path) + value.size() + (abstract ? 1 : 0));
	}
	if (size == 0)
		return -1;
	const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
	if (fd < 0)
		return -1;
	if (connect(fd, reinterpret_cast<sockaddr*>(&socketAddress), size) == 0)
		return fd;
	int error = 0;
	socklen_t errorSize = sizeof(error);
	// A connect still under way is finished once the socket is writable, but that may also mean
	// failure; SO_ERROR tells which.
	if (errno == EINPROGRESS && WaitFor(fd, POLLOUT, system_time() + kWait) &&
		getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &errorSize) == 0 && error == 0)
		return fd;
	close(fd);
	return -1;
}

} // namespace

StatusClient::~StatusClient()
{
	Close();
}

void StatusClient::Close()
{
	if (fFd >= 0)
		close(fFd);
	fFd = -1;
	// Half a message from the old connection must not be read as the start of the next one's.
	fBuffer.clear();
}

// Takes the first entry of the semicolon-separated list that connects. If the talk then fails, the
// later entries are not tried. A null address counts as an empty list and fails.
bool StatusClient::Connect(const char* address)
{
	const std::string list = address != nullptr ? address : "";
	for (size_t from = 0; from <= list.size() && fFd < 0;) {
		size_t to = list.find(';', from);
		if (to == std::string::npos)
			to = list.size();
		fFd = ConnectEntry(list.substr(from, to - from));
		from = to + 1;
	}
	if (fFd < 0)
		return false;
	wire::Message reply;
	// The order is fixed by the protocol: no message before authentication, and Hello before any
	// other call.
	if (!Authenticate() || !Call(kBusName, kBusPath, kBusName, "Hello", {}, &reply) ||
		!Call(kBusName, kBusPath, kBusName, "AddMatch",
			  {"type='signal',sender='org.a11y.Bus',path='/org/a11y/bus',"
			   "interface='org.freedesktop.DBus.Properties',member='PropertiesChanged'"},
			  &reply)) {
		Close();
		return false;
	}
	return true;
}

bool StatusClient::Send(const std::vector<uint8>& bytes)
{
	const bigtime_t deadline = system_time() + kWait;
	for (size_t sent = 0; sent < bytes.size();) {
		// MSG_NOSIGNAL turns a write to a closed peer into an error instead of a SIGPIPE that
		// would end the process.
		const ssize_t done = send(fFd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
		if (done > 0)
			sent += size_t(done);
		else if (done < 0 && errno != EAGAIN && errno != EINTR)
			return false;
		else if (done < 0 && errno == EAGAIN && !WaitFor(fFd, POLLOUT, deadline))
			return false;
	}
	return true;
}

bool StatusClient::Authenticate()
{
	std::string uid;
	// EXTERNAL wants the decimal user id as the hex of its characters: 1000 becomes "31303030".
	for (char c : std::to_string(getuid())) {
		static const char kHex[] = "0123456789abcdef";
		uid += kHex[uint8(c) >> 4];
		uid += kHex[uint8(c) & 15];
	}
	// The protocol asks for a single nul byte ahead of the first command.
	const std::string hello = std::string(1, '\0') + "AUTH EXTERNAL " + uid + "\r\n";
	if (!Send(std::vector<uint8>(hello.begin(), hello.end())))
		return false;
	const bigtime_t deadline = system_time() + kWait;
	for (;;) {
		const auto end =
			std::string_view(reinterpret_cast<const char*>(fBuffer.data()), fBuffer.size())
				.find("\r\n");
		if (end != std::string_view::npos) {
			const bool ok = end >= 3 && memcmp(fBuffer.data(), "OK ", 3) == 0;
			// Removes just the answer line; bytes behind it stay in fBuffer for Receive.
			fBuffer.erase(fBuffer.begin(), fBuffer.begin() + ptrdiff_t(end + 2));
			const std::string begin = "BEGIN\r\n";
			return ok && Send(std::vector<uint8>(begin.begin(), begin.end()));
		}
		// A peer that sends more than kMaxLine bytes without ending its line is given up.
		if (fBuffer.size() > kMaxLine || !WaitFor(fFd, POLLIN, deadline))
			return false;
		uint8 bytes[kMaxLine];
		const ssize_t got = recv(fFd, bytes, sizeof(bytes), 0);
		if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR))
			return false;
		if (got > 0)
			fBuffer.insert(fBuffer.end(), bytes, bytes + got);
	}
}

// False has two meanings: the connection is still open but no whole message came, or it was closed
// here. Callers tell them apart by fFd.
bool StatusClient::Receive(bigtime_t deadline)
{
	for (;;) {
		const ssize_t size = wire::MessageSize(fBuffer.data(), fBuffer.size());
		// After a bad header there is no telling where the next message starts, so the connection
		// can't go on.
		if (size < 0) {
			Close();
			return false;
		}
		if (size > 0 && fBuffer.size() >= size_t(size)) {
			const bool parsed = wire::ParseMessage(fBuffer.data(), size_t(size), &fMessage);
			fBuffer.erase(fBuffer.begin(), fBuffer.begin() + size);
			if (!parsed)
				Close();
			return parsed;
		}
		if (deadline != 0 && !WaitFor(fFd, POLLIN, deadline))
			return false;
		uint8 bytes[4096];
		const ssize_t got = recv(fFd, bytes, sizeof(bytes), 0);
		// With deadline 0 an empty socket ends the read; with a real deadline the loop goes back
		// to WaitFor.
		if (got < 0 && (errno == EAGAIN || errno == EINTR) && deadline == 0)
			return false;
		if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR)) {
			Close();
			return false;
		}
		if (got > 0)
			fBuffer.insert(fBuffer.end(), bytes, bytes + got);
	}
}

void StatusClient::Note(const wire::Message& message)
{
	if (message.type == wire::kSignal && message.path == kStatusPath &&
		message.interface == kProperties && message.member == "PropertiesChanged")
		fChanged = true;
}

// Sends one call and waits for the answer with its serial. An error reply gives false but leaves
// the connection open, while a failed send or a timeout closes it.
bool StatusClient::Call(const char* destination, const char* path, const char* interface,
						const char* member, const std::vector<std::string>& strings,
						wire::Message* reply)
{
	if (fFd < 0)
		return false;
	const uint32 serial = ++fSerial;
	if (!Send(wire::MethodCall(serial, destination, path, interface, member, strings))) {
		Close();
		return false;
	}
	const bigtime_t deadline = system_time() + kWait;
	while (fFd >= 0) {
		if (!Receive(deadline)) {
			// Receive can also fail early, for instance when a signal interrupts poll; before the
			// deadline the wait simply resumes.
			if (system_time() >= deadline)
				Close(); // a peer that stalls is given up
			continue;
		}
		const bool answer = fMessage.type == wire::kMethodReturn || fMessage.type == wire::kError;
		if (answer && fMessage.replySerial == serial) {
			*reply = std::move(fMessage);
			return reply->type == wire::kMethodReturn;
		}
		// A change signal that arrives ahead of the answer is remembered here for the next
		// StatusChanged.
		Note(fMessage);
	}
	return false;
}

bool StatusClient::Enabled()
{
	// A failed first query doesn't stop the second; on a closed connection Call returns at once.
	for (const char* property : {"IsEnabled", "ScreenReaderEnabled"}) {
		wire::Message reply;
		bool on = false;
		if (Call(kStatusName, kStatusPath, kProperties, "Get", {"org.a11y.Status", property},
				 &reply) &&
			wire::BodyBoolInVariant(reply, &on) && on)
			return true;
	}
	return false;
}

// Empty when the call fails or the reply isn't a single string.
std::string StatusClient::BusAddress()
{
	wire::Message reply;
	std::string address;
	if (Call(kStatusName, kStatusPath, kStatusName, "GetAddress", {}, &reply))
		wire::BodyString(reply, &address);
	return address;
}

bool StatusClient::StatusChanged()
{
	for (int taken = 0; fFd >= 0 && taken < kMaxPerRead && Receive(0); taken++)
		Note(fMessage);
	// Reports and clears the flag, including changes that Call noted while waiting.
	const bool changed = fChanged;
	fChanged = false;
	return changed;
}

} // namespace kit::atspi
