// Loading libdbus-1 at run time.

#include "host/portal/DBusLibrary.h"

#include <dlfcn.h>

namespace host::portal {

namespace {

template <typename Function> bool Find(void* library, const char* name, Function* function)
{
	*function = reinterpret_cast<Function>(dlsym(library, name));
	return *function != nullptr;
}

bool Load(DBusLibrary* d)
{
	void* l = dlopen("libdbus-1.so.3", RTLD_NOW | RTLD_LOCAL);
	if (l == nullptr)
		return false;
	return Find(l, "dbus_error_init", &d->error_init) &&
		   Find(l, "dbus_error_free", &d->error_free) &&
		   Find(l, "dbus_connection_open_private", &d->connection_open_private) &&
		   Find(l, "dbus_bus_register", &d->bus_register) &&
		   Find(l, "dbus_bus_get_unique_name", &d->bus_get_unique_name) &&
		   Find(l, "dbus_connection_set_exit_on_disconnect",
				&d->connection_set_exit_on_disconnect) &&
		   Find(l, "dbus_connection_close", &d->connection_close) &&
		   Find(l, "dbus_connection_unref", &d->connection_unref) &&
		   Find(l, "dbus_connection_get_is_connected", &d->connection_get_is_connected) &&
		   Find(l, "dbus_connection_get_unix_fd", &d->connection_get_unix_fd) &&
		   Find(l, "dbus_connection_read_write", &d->connection_read_write) &&
		   Find(l, "dbus_connection_pop_message", &d->connection_pop_message) &&
		   Find(l, "dbus_connection_send", &d->connection_send) &&
		   Find(l, "dbus_connection_send_with_reply_and_block",
				&d->connection_send_with_reply_and_block) &&
		   Find(l, "dbus_connection_flush", &d->connection_flush) &&
		   Find(l, "dbus_message_new_method_call", &d->message_new_method_call) &&
		   Find(l, "dbus_message_unref", &d->message_unref) &&
		   Find(l, "dbus_message_is_signal", &d->message_is_signal) &&
		   Find(l, "dbus_message_get_path", &d->message_get_path) &&
		   Find(l, "dbus_message_get_sender", &d->message_get_sender) &&
		   Find(l, "dbus_message_iter_init", &d->message_iter_init) &&
		   Find(l, "dbus_message_iter_init_append", &d->message_iter_init_append) &&
		   Find(l, "dbus_message_iter_append_basic", &d->message_iter_append_basic) &&
		   Find(l, "dbus_message_iter_open_container", &d->message_iter_open_container) &&
		   Find(l, "dbus_message_iter_close_container", &d->message_iter_close_container) &&
		   Find(l, "dbus_message_iter_get_arg_type", &d->message_iter_get_arg_type) &&
		   Find(l, "dbus_message_iter_get_basic", &d->message_iter_get_basic) &&
		   Find(l, "dbus_message_iter_recurse", &d->message_iter_recurse) &&
		   Find(l, "dbus_message_iter_next", &d->message_iter_next);
}

} // namespace

const DBusLibrary* LoadDBusLibrary()
{
	static DBusLibrary library;
	static const bool loaded = Load(&library);
	return loaded ? &library : nullptr;
}

} // namespace host::portal
