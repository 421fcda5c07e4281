// The desktop portal's color pick over libdbus-1: the call, then a poll on
// the connection and a cancel eventfd until the answer.

#include "host/portal/PortalPick.h"

#include "host/portal/DBusLibrary.h"
#include "support/ProgramName.h"

#include <Catalog.h>

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace host::portal {

namespace {

using Clock = std::chrono::steady_clock;

// Used in four ways: destination of PickColor and of a request's Close, sender in the match rule,
// and the name NamedIn looks for. It is the well-known name; the signals themselves arrive under
// the owner's unique name.
constexpr const char* kPortalName = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* kRequestInterface = "org.freedesktop.portal.Request";
// A bus call is answered in well under a second; a person may take a while
// at the portal's own picker, but not longer than this.
constexpr int kCallTimeoutMs = 5000;
// Whether a portal is there is asked as a menu opens: the bus daemon answers at once.
constexpr int kQuestionTimeoutMs = 1000;
// Await's timeout message says "a minute" and CallFailure's says "5 seconds", so changing this or
// kCallTimeoutMs means changing those texts too.
constexpr std::chrono::seconds kAnswerWait{60};

// Shared by the whole process and raised before use, so the first token ends in _1. Two picks of
// one process thus never predict the same request path.
std::atomic<uint32> sTokens{0};

// An empty string means no session bus was found, which callers treat as no portal. With the first
// variable unset and XDG_RUNTIME_DIR=/run/user/1000, the result is "unix:path=/run/user/1000/bus",
// provided that socket exists.
std::string SessionBusAddress()
{
	const char* address = getenv("DBUS_SESSION_BUS_ADDRESS");
	if (address != nullptr && address[0] != '\0')
		return address;
	const char* runtime = getenv("XDG_RUNTIME_DIR");
	if (runtime == nullptr || runtime[0] != '/')
		return std::string();
	std::string path = std::string(runtime) + "/bus";
	struct stat info;
	if (stat(path.c_str(), &info) != 0 || !S_ISSOCK(info.st_mode))
		return std::string();
	return "unix:path=" + path;
}

// ":1.42" becomes "1_42", as the portal names its requests.
std::string RequestPath(const char* uniqueName, const std::string& token)
{
	// An object path element may hold only letters, digits and underscores, hence the dropped
	// colon and replaced dots. Sender ":1.42" with token "kit7_1" ends in "/request/1_42/kit7_1".
	std::string sender = uniqueName[0] == ':' ? uniqueName + 1 : uniqueName;
	for (char& c : sender) {
		if (c == '.')
			c = '_';
	}
	return std::string(kPortalPath) + "/request/" + sender + "/" + token;
}

bool InUnitRange(double v)
{
	// Keeps the later narrowing to uint8 in range: 1.5 would round to 383 and wrap to 127, a
	// plausible but false channel.
	return std::isfinite(v) && v >= 0.0 && v <= 1.0;
}

// The bus connection of one request, closed with it.
class Bus
{
public:
	explicit Bus(const DBusLibrary& d) : fD(d) {}
	~Bus()
	{
		if (fConnection == nullptr)
			return;
		// libdbus wants a private connection closed explicitly before its last reference goes;
		// dropping the reference alone is an error there.
		fD.connection_close(fConnection);
		fD.connection_unref(fConnection);
	}

	bool Open(const std::string& address)
	{
		DBusError error;
		fD.error_init(&error);
		// Private, because a shared connection belongs to everyone in the process and must not be
		// closed by one user. On a failed open fConnection stays null and the destructor does
		// nothing.
		fConnection = fD.connection_open_private(address.c_str(), &error);
		if (fConnection == nullptr) {
			fD.error_free(&error);
			return false;
		}
		// With this flag on, libdbus would end the whole process when the bus goes away. Off, the
		// loss shows in Connected() and becomes an ordinary failure of the pick.
		fD.connection_set_exit_on_disconnect(fConnection, FALSE);
		// Registering says hello to the bus daemon and obtains the unique name. It has to come
		// before any other message, and before UniqueName() has something to return.
		bool registered = fD.bus_register(fConnection, &error);
		fD.error_free(&error);
		return registered;
	}

	const char* UniqueName() { return fD.bus_get_unique_name(fConnection); }

	// Sends the call and waits a bounded time; the reply, or NULL on an
	// error, whose name goes to `errorName` when asked for.
	DBusMessage* Call(DBusMessage* call, std::string* errorName = nullptr,
					  int timeoutMs = kCallTimeoutMs)
	{
		DBusError error;
		fD.error_init(&error);
		DBusMessage* reply =
			fD.connection_send_with_reply_and_block(fConnection, call, timeoutMs, &error);
		// Call uses up the caller's reference whether or not a reply came, so callers must not
		// touch or release the message afterwards. The reply, when there is one, is theirs to
		// release.
		fD.message_unref(call);
		// The name belongs to the error and dies in error_free below, so it is copied first. It
		// stays untouched on success.
		if (errorName != nullptr && reply == nullptr && error.name != nullptr)
			*errorName = error.name;
		fD.error_free(&error);
		return reply;
	}

	bool AddMatch(const std::string& path)
	{
		// The bus daemon resolves the well-known sender to its current owner when matching. The
		// rule covers one request path only, so other requests' answers are not subscribed here.
		std::string rule = "type='signal',sender='" + std::string(kPortalName) + "',interface='" +
						   kRequestInterface + "',member='Response',path='" + path + "'";
		DBusMessage* call = fD.message_new_method_call(
			"org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "AddMatch");
		if (call == nullptr)
			return false;
		// libdbus takes the address of the string pointer, not the string, so the pointer needs a
		// variable of its own.
		const char* text = rule.c_str();
		DBusMessageIter args;
		fD.message_iter_init_append(call, &args);
		fD.message_iter_append_basic(&args, DBUS_TYPE_STRING, &text);
		// Waiting for the reply rather than just sending makes sure the rule is in force before
		// PickColor goes out; a quick Response could otherwise be missed.
		DBusMessage* reply = Call(call);
		if (reply == nullptr)
			return false;
		fD.message_unref(reply);
		return true;
	}

	// PickColor(s parent, a{sv} {"handle_token": token}); the request's path
	// and the portal's unique name, or false with the bus's error name.
	bool PickColor(const std::string& parent, const std::string& token, std::string* handle,
				   std::string* portal, std::string* errorName)
	{
		DBusMessage* call = fD.message_new_method_call(
			kPortalName, kPortalPath, "org.freedesktop.portal.Screenshot", "PickColor");
		if (call == nullptr)
			return false;
		DBusMessageIter args, options, entry, variant;
		const char* parentText = parent.c_str();
		const char* key = "handle_token";
		const char* tokenText = token.c_str();
		// The arguments are built outside in: string, array, dict entry, variant. Each container
		// has to be closed before its parent, in reverse order, and the parent iterator must not
		// be appended to while a child is open.
		fD.message_iter_init_append(call, &args);
		fD.message_iter_append_basic(&args, DBUS_TYPE_STRING, &parentText);
		fD.message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &options);
		fD.message_iter_open_container(&options, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
		fD.message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key);
		fD.message_iter_open_container(&entry, DBUS_TYPE_VARIANT, "s", &variant);
		fD.message_iter_append_basic(&variant, DBUS_TYPE_STRING, &tokenText);
		fD.message_iter_close_container(&entry, &variant);
		fD.message_iter_close_container(&options, &entry);
		fD.message_iter_close_container(&args, &options);
		DBusMessage* reply = Call(call, errorName);
		if (reply == nullptr)
			return false;
		DBusMessageIter result;
		bool ok = fD.message_iter_init(reply, &result) &&
				  fD.message_iter_get_arg_type(&result) == DBUS_TYPE_OBJECT_PATH;
		if (ok) {
			const char* path = nullptr;
			// The path points into the reply, so it is copied into *handle before the reply is
			// released. The same holds for the sender.
			fD.message_iter_get_basic(&result, &path);
			*handle = path;
			// The reply's sender is the unique name of whoever answered for the well-known name.
			// Await compares the Response's sender with it, so that a signal from another client
			// on the same path is not taken for the answer.
			const char* sender = fD.message_get_sender(reply);
			*portal = sender != nullptr ? sender : "";
		}
		fD.message_unref(reply);
		return ok;
	}

	// Whether the portal owns its name, or the bus would start it.
	bool PortalThere()
	{
		// A running portal is settled by the first question; only when nothing owns the name is
		// the longer list of startable services fetched. A failed call ends the search with false.
		for (const char* method : {"NameHasOwner", "ListActivatableNames"}) {
			DBusMessage* call = fD.message_new_method_call(
				"org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", method);
			if (call == nullptr)
				return false;
			// Only NameHasOwner takes an argument; ListActivatableNames is sent with an empty
			// body.
			if (method[0] == 'N') {
				const char* name = kPortalName;
				DBusMessageIter args;
				fD.message_iter_init_append(call, &args);
				fD.message_iter_append_basic(&args, DBUS_TYPE_STRING, &name);
			}
			DBusMessage* reply = Call(call, nullptr, kQuestionTimeoutMs);
			if (reply == nullptr)
				return false;
			const bool there = NamedIn(reply);
			fD.message_unref(reply);
			if (there)
				return true;
		}
		return false;
	}

	void Close(const std::string& handle)
	{
		DBusMessage* call =
			fD.message_new_method_call(kPortalName, handle.c_str(), kRequestInterface, "Close");
		if (call == nullptr)
			return;
		// No reply is awaited, since nobody needs one. The flush matters: the Bus is destroyed
		// soon after, and a message still queued then would be lost.
		fD.connection_send(fConnection, call, nullptr);
		fD.connection_flush(fConnection);
		fD.message_unref(call);
	}

	int Fd()
	{
		int fd = -1;
		return fD.connection_get_unix_fd(fConnection, &fd) ? fd : -1;
	}

	bool Connected() { return fD.connection_get_is_connected(fConnection); }

	// Reads what came without waiting; the next message, or NULL.
	DBusMessage* Next()
	{
		// Messages already queued come first. Only an empty queue leads to a read, with a timeout
		// of 0 so that waiting stays with the poll in Await. NULL means no complete message has
		// arrived yet.
		DBusMessage* message = fD.connection_pop_message(fConnection);
		if (message != nullptr)
			return message;
		fD.connection_read_write(fConnection, 0);
		return fD.connection_pop_message(fConnection);
	}

private:
	// A reply of NameHasOwner (b) or ListActivatableNames (as) names the portal.
	bool NamedIn(DBusMessage* reply)
	{
		DBusMessageIter args, names;
		if (!fD.message_iter_init(reply, &args))
			return false;
		if (fD.message_iter_get_arg_type(&args) == DBUS_TYPE_BOOLEAN) {
			// libdbus writes a four-byte dbus_bool_t here; a C++ bool would be too small for it.
			dbus_bool_t owned = FALSE;
			fD.message_iter_get_basic(&args, &owned);
			return owned;
		}
		if (fD.message_iter_get_arg_type(&args) != DBUS_TYPE_ARRAY)
			return false;
		fD.message_iter_recurse(&args, &names);
		// At the end of the array the type becomes DBUS_TYPE_INVALID, which ends the loop; an
		// empty array never enters it.
		for (; fD.message_iter_get_arg_type(&names) == DBUS_TYPE_STRING;
			 fD.message_iter_next(&names)) {
			const char* name = nullptr;
			fD.message_iter_get_basic(&names, &name);
			if (std::strcmp(name, kPortalName) == 0)
				return true;
		}
		return false;
	}

	const DBusLibrary& fD;
	DBusConnection* fConnection = nullptr;
};

// The results after a code of 0: true with results["color"] when it is
// three doubles in 0..1.
bool ReadColor(const DBusLibrary& d, DBusMessageIter& args, rgb_color* color)
{
	// The iterator still stands on the response code, so it is moved to the dictionary first.
	// False here means the answer carried no second argument or one of another type.
	if (!d.message_iter_next(&args) || d.message_iter_get_arg_type(&args) != DBUS_TYPE_ARRAY)
		return false;
	DBusMessageIter results;
	d.message_iter_recurse(&args, &results);
	for (; d.message_iter_get_arg_type(&results) == DBUS_TYPE_DICT_ENTRY;
		 d.message_iter_next(&results)) {
		DBusMessageIter entry, value, fields;
		d.message_iter_recurse(&results, &entry);
		if (d.message_iter_get_arg_type(&entry) != DBUS_TYPE_STRING)
			continue;
		const char* key = nullptr;
		d.message_iter_get_basic(&entry, &key);
		// Other keys are skipped, whatever their values are. The iterator moves from key to value
		// only after the key has matched, and the type test relies on that move.
		if (std::strcmp(key, "color") != 0 || !d.message_iter_next(&entry) ||
			d.message_iter_get_arg_type(&entry) != DBUS_TYPE_VARIANT)
			continue;
		d.message_iter_recurse(&entry, &value);
		if (d.message_iter_get_arg_type(&value) != DBUS_TYPE_STRUCT)
			return false;
		d.message_iter_recurse(&value, &fields);
		uint8 channels[3];
		for (int i = 0; i < 3; i++) {
			if (d.message_iter_get_arg_type(&fields) != DBUS_TYPE_DOUBLE)
				return false;
			double v = -1;
			d.message_iter_get_basic(&fields, &v);
			if (!InUnitRange(v))
				return false;
			// Rounds to nearest, halves upward: 0.5 gives 127.5 and so 128, while 0 and 1 give
			// exactly 0 and 255.
			channels[i] = uint8(std::lround(v * 255));
			d.message_iter_next(&fields);
		}
		// A fourth field means this is not the expected triple. *color is written only after this
		// test, so a rejected answer leaves the caller's value alone.
		if (d.message_iter_get_arg_type(&fields) != DBUS_TYPE_INVALID)
			return false;
		*color = rgb_color{channels[0], channels[1], channels[2], 255};
		return true;
	}
	return false;
}

// Code 1 is a cancel by the user, any other nonzero code is kFailed, and kMalformed covers wrong
// types as well as a code of 0 without a usable color.
enum class Answer { kPicked, kCancelled, kFailed, kMalformed };

// Response(u code, a{sv} results): picked with the color when the code is 0
// and results["color"] is three doubles in 0..1.
Answer ReadResponse(const DBusLibrary& d, DBusMessage* message, rgb_color* color)
{
	DBusMessageIter args;
	if (!d.message_iter_init(message, &args) ||
		d.message_iter_get_arg_type(&args) != DBUS_TYPE_UINT32)
		return Answer::kMalformed;
	dbus_uint32_t code = 1;
	d.message_iter_get_basic(&args, &code);
	if (code == 1)
		return Answer::kCancelled;
	if (code != 0)
		return Answer::kFailed;
	return ReadColor(d, args, color) ? Answer::kPicked : Answer::kMalformed;
}

// Why a PickColor call failed, for the user; null when no portal is on the
// bus at all (nothing owns the name and nothing would start it).
const char* CallFailure(const std::string& errorName)
{
	// The null return makes Run hand over to the fallback instead of reporting a failure; every
	// other result reaches the user as text.
	if (errorName == "org.freedesktop.DBus.Error.ServiceUnknown" ||
		errorName == "org.freedesktop.DBus.Error.NameHasNoOwner")
		return nullptr;
	if (errorName == "org.freedesktop.DBus.Error.NoReply" ||
		errorName == "org.freedesktop.DBus.Error.Timeout" || errorName.empty())
		return B_TRANSLATE_MARK("The desktop portal did not answer within 5 seconds.");
	if (errorName == "org.freedesktop.DBus.Error.UnknownMethod" ||
		errorName == "org.freedesktop.DBus.Error.UnknownInterface" ||
		errorName == "org.freedesktop.DBus.Error.UnknownObject")
		return B_TRANSLATE_MARK("The desktop portal cannot pick colors.");
	return B_TRANSLATE_MARK("The desktop portal refused to pick a color.");
}

} // namespace

bool SessionWantsPortal()
{
	// Either sign is enough, so a session type of "x11" still counts as Wayland when
	// WAYLAND_DISPLAY is set. An empty WAYLAND_DISPLAY counts as unset.
	const char* wayland = getenv("WAYLAND_DISPLAY");
	const char* type = getenv("XDG_SESSION_TYPE");
	return (wayland != nullptr && wayland[0] != '\0') ||
		   (type != nullptr && std::strcmp(type, "wayland") == 0);
}

bool PortalReachable()
{
	const DBusLibrary* d = LoadDBusLibrary();
	const std::string address = SessionBusAddress();
	if (d == nullptr || address.empty())
		return false;
	Bus bus(*d);
	return bus.Open(address) && bus.PortalThere();
}

// What the requesting thread and a cancel share. The sink hears at most one
// end, from whichever of them comes first; after a hand-over, none.
struct PortalPick::Request
{
	// Not owned. It is called from the request's thread or from the one that calls Cancel, so it
	// must live until an end has been reported and cope with both.
	PickSink* sink = nullptr;
	std::function<void()> fallback;
	std::string parent;
	int wake = -1; // eventfd; a cancel writes it

	// Guards `over` alone. The other fields are set in Start before the request is published or
	// its thread begins, and are not changed afterwards.
	std::mutex lock;
	bool over = false;

	~Request()
	{
		// Runs when the last shared owner lets go, the thread or a Cancel. A cancel holding its
		// reference can therefore not write to a descriptor that was closed and reused.
		if (wake >= 0)
			close(wake);
	}

	void Finish(bool picked, rgb_color color)
	{
		// Close releases the lock before it returns, so the sink is called without it and may call
		// back into the picker. Fail and HandOver follow the same pattern.
		if (Close())
			sink->PickEnded(picked, color);
	}

	void Fail(const char* reason)
	{
		if (Close())
			sink->PickFailed(reason);
	}

	void HandOver()
	{
		if (Close())
			fallback();
	}

	// True for the first of the ends only.
	bool Close()
	{
		std::lock_guard guard(lock);
		if (over)
			return false;
		over = true;
		return true;
	}

	bool Over()
	{
		std::lock_guard guard(lock);
		return over;
	}

	void Run();
	void Answered(Answer answer, rgb_color color);
	void Await(Bus& bus, const std::string& predicted, const std::string& handle,
			   const std::string& portal, const DBusLibrary& d);
};

// Until a bus connection exists, trouble leads to the fallback; after that only a missing portal
// does, and the rest goes to Fail. The Bus is a local, so every return closes the connection.
void PortalPick::Request::Run()
{
	const DBusLibrary* d = LoadDBusLibrary();
	const std::string address = SessionBusAddress();
	if (d == nullptr || address.empty()) {
		HandOver();
		return;
	}
	Bus bus(*d);
	const char* unique = bus.Open(address) ? bus.UniqueName() : nullptr;
	if (unique == nullptr) {
		HandOver();
		return;
	}
	const std::string token =
		kit::ProgramName() + std::to_string(getpid()) + "_" + std::to_string(++sTokens);
	std::string predicted = RequestPath(unique, token);
	if (!bus.AddMatch(predicted)) {
		Fail(B_TRANSLATE_MARK("The session bus did not answer."));
		return;
	}
	std::string handle, portal, errorName;
	if (!bus.PickColor(parent, token, &handle, &portal, &errorName)) {
		if (const char* reason = CallFailure(errorName))
			Fail(reason);
		else
			HandOver();
		return;
	}
	// Older portals choose their own path and return it.
	if (handle != predicted)
		bus.AddMatch(handle);
	Await(bus, predicted, handle, portal, *d);
}

void PortalPick::Request::Await(Bus& bus, const std::string& predicted, const std::string& handle,
								const std::string& portal, const DBusLibrary& d)
{
	const Clock::time_point deadline = Clock::now() + kAnswerWait;
	for (;;) {
		// The queue is emptied before the first poll because libdbus may have read the Response
		// while blocking for PickColor's reply. The socket would then show nothing and the poll
		// would sleep on an answer already here.
		while (DBusMessage* message = bus.Next()) {
			const char* path = d.message_get_path(message);
			const char* sender = d.message_get_sender(message);
			bool response = d.message_is_signal(message, kRequestInterface, "Response") &&
							path != nullptr && (predicted == path || handle == path) &&
							sender != nullptr && portal == sender;
			rgb_color color = {0, 0, 0, 255};
			const Answer answer = response ? ReadResponse(d, message, &color) : Answer::kFailed;
			// Path and sender point into the message, so the tests and the reading of the color
			// come before this.
			d.message_unref(message);
			if (response) {
				Answered(answer, color);
				return;
			}
		}
		// Rounded up, so 0.4 ms left still polls for 1 ms; rounding down would end the wait early.
		const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
		if (Over())
			break;
		if (!bus.Connected()) {
			Fail(B_TRANSLATE_MARK("The connection to the desktop portal was lost."));
			return;
		}
		if (left.count() <= 0) {
			bus.Close(handle);
			Fail(B_TRANSLATE_MARK("The desktop portal gave no color within a minute."));
			return;
		}
		// Poll ignores negative descriptors, so a missing eventfd or bus descriptor leaves the
		// other one working. The eventfd is never read: once written it stays readable, and Over()
		// ends the loop.
		pollfd fds[2] = {{bus.Fd(), POLLIN, 0}, {wake, POLLIN, 0}};
		if (poll(fds, 2, int(left.count())) < 0 && errno != EINTR)
			break;
	}
	// After a cancel the sink has already been told, so Finish does nothing and only the portal's
	// request is closed. After a poll error Finish reports the end itself.
	bus.Close(handle);
	Finish(false, rgb_color{0, 0, 0, 255});
}

void PortalPick::Request::Answered(Answer answer, rgb_color color)
{
	switch (answer) {
	case Answer::kPicked:
		Finish(true, color);
		break;
	case Answer::kCancelled:
		Finish(false, color);
		break;
	case Answer::kFailed:
		Fail(B_TRANSLATE_MARK("The desktop portal could not pick a color."));
		break;
	case Answer::kMalformed:
		Fail(B_TRANSLATE_MARK("The desktop portal's answer held no color."));
		break;
	}
}

void PortalPick::Start(const std::string& parent, PickSink* sink, std::function<void()> fallback)
{
	auto request = std::make_shared<Request>();
	request->sink = sink;
	request->fallback = std::move(fallback);
	request->parent = parent;
	request->wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
	{
		// The thread's lambda keeps its own reference, so replacing fCurrent does not destroy a
		// request that is still running.
		std::lock_guard lock(fLock);
		fCurrent = request;
	}
	// Detached: a request given up may still be closing its bus connection.
	std::thread([request] { request->Run(); }).detach();
}

void PortalPick::Cancel()
{
	std::shared_ptr<Request> request;
	{
		// Taken out under the lock but ended outside it, so the sink may call Start from PickEnded
		// without a deadlock. A second Cancel finds null and returns.
		std::lock_guard lock(fLock);
		request.swap(fCurrent);
	}
	if (request == nullptr)
		return;
	// Ends the request before waking its thread, so the woken thread finds Over() true. For a
	// request that has already ended, this and the write have no effect.
	request->Finish(false, rgb_color{0, 0, 0, 255});
	uint64_t one = 1;
	while (request->wake >= 0 && write(request->wake, &one, sizeof(one)) < 0 && errno == EINTR) {
	}
}

} // namespace host::portal
