// The bridge's thread: it asks the session whether readers want us, follows
// the answer, and while it is yes serves the accessibility bus.

#include "host/atspi/AtspiBridge.h"

#include <Window.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <thread>

namespace kit::atspi {

namespace {

constexpr int kCallTimeout = 2000; // ms; only this thread ever waits on it
// Readers hear a window's changes at most this often (every other frame at 60 Hz):
// a drag's values coalesce, and a reader hears no more than it can say.
constexpr bigtime_t kEventInterval = 33000;

} // namespace

// Returns at once, with the thread detached and nobody to join it. If the pipe cannot be made
// there is no bridge and the program runs on without one.
void AtspiBridge::Launch()
{
	std::thread([] {
		int wake[2];
		// Non-blocking at both ends: TakeTrees reads until the pipe is empty and must not wait
		// there, and Wake writes from the windows' own threads.
		if (pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0)
			return;
		// Never deleted: windows may still hand it trees while the process ends.
		AtspiBridge* bridge = new AtspiBridge(wake[0], wake[1]);
		bridge->Run();
	}).detach();
}

AtspiBridge::AtspiBridge(int wakeRead, int wakeWrite) : fWakeRead(wakeRead), fWakeWrite(wakeWrite)
{
}

void AtspiBridge::Wake()
{
	// Only the call that turns the flag from false to true writes a byte, so ten changes before
	// the next TakeTrees put one byte in the pipe, not ten.
	if (!fWoken.exchange(true)) {
		const char byte = 1;
		[[maybe_unused]] ssize_t ignored = write(fWakeWrite, &byte, 1);
	}
}

// Called with the lock, in the window's own thread, while the window surely lives.
void AtspiBridge::KnowWindow(BWindow* window, uint32 id)
{
	if (fMessengers.find(id) == fMessengers.end())
		fMessengers.emplace(id, BMessenger(window));
}

void AtspiBridge::WindowTouched(BWindow* window)
{
	const uint32 id = accessibility::IdOf(window, -1);
	{
		std::lock_guard lock(fLock);
		KnowWindow(window, id);
		// An id already listed needs no second Wake: the call that listed it wakes the thread, and
		// the id stays until AskTouched clears the list or the window goes.
		if (std::find(fTouched.begin(), fTouched.end(), id) != fTouched.end())
			return;
		fTouched.push_back(id);
	}
	Wake();
}

void AtspiBridge::WindowChanged(BWindow* window, std::shared_ptr<const WindowTree> tree)
{
	{
		std::lock_guard lock(fLock);
		KnowWindow(window, tree->window);
		// A newer tree replaces one not yet taken, so readers are told the difference between the
		// last tree taken and the newest, not the steps between.
		fPending[tree->window] = std::move(tree);
	}
	Wake();
}

// The null entry replaces any tree still pending and tells TakeTrees that the window closed.
// Dropping the messenger under the same lock means that no later request is sent to this window.
void AtspiBridge::WindowGone(uint32 window)
{
	{
		std::lock_guard lock(fLock);
		fPending[window] = nullptr;
		fMessengers.erase(window);
		std::erase(fTouched, window);
	}
	Wake();
}

void AtspiBridge::AskTouched()
{
	std::lock_guard lock(fLock);
	for (uint32 window : fTouched) {
		auto at = fMessengers.find(window);
		if (at != fMessengers.end())
			at->second.SendMessage(accessibility::kMsgDescribe);
	}
	fTouched.clear();
}

// Takes over the caller's reference to `call`. The reply is the caller's to unref; it is null on a
// timeout, a lost connection or an error reply, which libdbus turns into the error freed here.
DBusMessage* AtspiBridge::Call(DBusConnection* connection, DBusMessage* call, int timeout)
{
	DBusError error;
	fD->error_init(&error);
	DBusMessage* reply =
		fD->connection_send_with_reply_and_block(connection, call, timeout, &error);
	fD->error_free(&error);
	fD->message_unref(call);
	return reply;
}

void AtspiBridge::FollowStatus()
{
	// Acts only when the switch and the connection disagree, so hearing the same status twice does
	// nothing.
	const bool wanted = fStatus.Enabled();
	if (wanted && fBus == nullptr)
		TurnOn();
	else if (!wanted && fBus != nullptr)
		TurnOff();
}

// The order matters: connect, register, embed, and only then attach to the windows, so no tree is
// asked for before there is a bus to announce it on. Each failure leaves fBus null, which is how
// the rest of the class knows that the bridge is off.
bool AtspiBridge::TurnOn()
{
	// libdbus only once readers are wanted; it stays loaded after.
	if (fD == nullptr)
		fD = host::portal::LoadDBusLibrary();
	if (fD == nullptr)
		return false;
	const std::string address = fStatus.BusAddress();
	if (address.empty())
		return false;

	DBusError error;
	fD->error_init(&error);
	// A private connection, because TurnOff closes it; libdbus forbids closing a shared one.
	fBus = fD->connection_open_private(address.c_str(), &error);
	if (fBus != nullptr) {
		// Otherwise libdbus would end the whole process when the bus goes away; ReadCalls notices
		// the loss and calls TurnOff instead.
		fD->connection_set_exit_on_disconnect(fBus, FALSE);
		if (!fD->bus_register(fBus, &error)) {
			fD->connection_close(fBus);
			fD->connection_unref(fBus);
			fBus = nullptr;
		}
	}
	fD->error_free(&error);
	if (fBus == nullptr)
		return false;
	fUnique = fD->bus_get_unique_name(fBus);

	DBusMessage* embed =
		fD->message_new_method_call("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root",
									"org.a11y.atspi.Socket", "Embed");
	if (embed == nullptr) {
		TurnOff();
		return false;
	}
	Writer(fD, embed).Ref(fUnique, RootPath());
	DBusMessage* parent = Call(fBus, embed, kCallTimeout);
	if (parent == nullptr) {
		TurnOff();
		return false;
	}
	DBusMessageIter iter;
	if (fD->message_iter_init(parent, &iter) &&
		fD->message_iter_get_arg_type(&iter) == DBUS_TYPE_STRUCT) {
		DBusMessageIter inner;
		fD->message_iter_recurse(&iter, &inner);
		const char* name = nullptr;
		const char* path = nullptr;
		if (fD->message_iter_get_arg_type(&inner) == DBUS_TYPE_STRING) {
			fD->message_iter_get_basic(&inner, &name);
			fD->message_iter_next(&inner);
		}
		if (fD->message_iter_get_arg_type(&inner) == DBUS_TYPE_OBJECT_PATH)
			fD->message_iter_get_basic(&inner, &path);
		// Both pointers lead into the reply, so they are copied before it is released below.
		fParentName = name != nullptr ? name : "";
		fParentPath = path != nullptr ? path : "/org/a11y/atspi/null";
	}
	fD->message_unref(parent);

	accessibility::Attach(this);
	accessibility::DescribeAll();
	return true;
}

void AtspiBridge::TurnOff()
{
	// Detached first, so the windows are let go before the connection and trees are dropped. The
	// library stays loaded and fPending is left for TakeTrees to empty.
	accessibility::Attach(nullptr);
	if (fBus != nullptr) {
		fD->connection_close(fBus);
		fD->connection_unref(fBus);
		fBus = nullptr;
	}
	fTrees.clear();
	fIndex.clear();
	fClosed.reset();
	fCallCounts.clear();
}

// Whatever the buses sent is read without waiting; a call at a time.
void AtspiBridge::ReadCalls()
{
	if (fStatus.StatusChanged())
		FollowStatus();
	if (fBus == nullptr)
		return;
	fD->connection_read_write(fBus, 0);
	while (fBus != nullptr) {
		DBusMessage* message = fD->connection_pop_message(fBus);
		if (message == nullptr)
			break;
		HandleCall(message);
		fD->message_unref(message);
	}
	// Checked after the queue is emptied, so calls that arrived before the connection broke are
	// still taken off it.
	if (fBus != nullptr && !fD->connection_get_is_connected(fBus))
		TurnOff();
	if (fBus != nullptr)
		fD->connection_flush(fBus);
}

// The pipe is drained and the flag cleared before the trees are taken. Were the flag cleared after
// the swap, a tree arriving in between would find it set, write no byte and lie there until some
// later change.
void AtspiBridge::TakeTrees()
{
	char bytes[64];
	while (read(fWakeRead, bytes, sizeof(bytes)) > 0) {
	}
	fWoken.store(false);
	std::map<uint32, std::shared_ptr<const WindowTree>> taken;
	{
		std::lock_guard lock(fLock);
		taken.swap(fPending);
	}
	// With the bus off the trees are dropped; TurnOn asks for all of them again through
	// DescribeAll.
	if (fBus == nullptr)
		return;
	AskTouched();
	for (auto& [window, tree] : taken) {
		auto at = fTrees.find(window);
		// Holds the old tree alive for Compare after its entry in fTrees is replaced or erased.
		std::shared_ptr<const WindowTree> before = at != fTrees.end() ? at->second : nullptr;
		if (tree != nullptr) {
			fTrees[window] = tree;
		} else if (before != nullptr) {
			fTrees.erase(window);
			// Trees are shared and const, so the closed window gets a copy to mark as hidden and
			// unfocused. Only the latest closing is kept.
			auto closed = std::make_shared<WindowTree>(*before);
			closed->active = false;
			for (Node& node : closed->nodes) {
				node.showing = false;
				node.focused = false;
			}
			fClosed = std::move(closed);
		}
		Reindex();
		Compare(before.get(), tree.get());
	}
	fD->connection_flush(fBus);
}

void AtspiBridge::Run()
{
	if (!fStatus.Connect(getenv("DBUS_SESSION_BUS_ADDRESS")))
		return;
	FollowStatus();
	for (;;) {
		const int sessionFd = fStatus.Fd();
		int busFd = -1;
		if (fBus != nullptr)
			fD->connection_get_unix_fd(fBus, &busFd);
		const bigtime_t now = system_time();
		// While events are held back the wake pipe is left out of the poll: its byte is still
		// unread and would end each wait at once.
		const bool waitForEvents = fWoken.load() && now < fLastEvents + kEventInterval;
		pollfd fds[3] = {{sessionFd, POLLIN, 0}, {busFd, POLLIN, 0}, {fWakeRead, POLLIN, 0}};
		// Rounded up so that poll does not wake just short of the time. With 10000 of the 33000
		// microseconds gone, 23000 remain and the wait is 24 ms. Calls from readers still end it
		// early.
		const int timeout =
			waitForEvents ? int((fLastEvents + kEventInterval - now) / 1000) + 1 : -1;
		poll(fds, waitForEvents ? 2 : 3, timeout);
		if (!fStatus.Connected())
			break;
		ReadCalls();
		if (fWoken.load() && system_time() >= fLastEvents + kEventInterval) {
			fLastEvents = system_time();
			TakeTrees();
		}
	}
	TurnOff();
}

} // namespace kit::atspi
