// Loading libdbus-1 at run time.

#include "host/portal/DBusLibrary.h"

#include "support/LibrarySymbol.h"

#include <dlfcn.h>

namespace host::portal {

namespace {

bool Load(DBusLibrary* d)
{
	void* l = dlopen("libdbus-1.so.3", RTLD_NOW | RTLD_LOCAL);
	if (l == nullptr)
		return false;
	return kit::FindSymbol(l, "dbus_error_init", &d->error_init) &&
		   kit::FindSymbol(l, "dbus_error_free", &d->error_free) &&
		   kit::FindSymbol(l, "dbus_connection_open_private", &d->connection_open_private) &&
		   kit::FindSymbol(l, "dbus_bus_register", &d->bus_register) &&
		   kit::FindSymbol(l, "dbus_bus_get_unique_name", &d->bus_get_unique_name) &&
		   kit::FindSymbol(l, "dbus_connection_set_exit_on_disconnect",
						   &d->connection_set_exit_on_disconnect) &&
		   kit::FindSymbol(l, "dbus_connection_close", &d->connection_close) &&
		   kit::FindSymbol(l, "dbus_connection_unref", &d->connection_unref) &&
		   kit::FindSymbol(l, "dbus_connection_get_is_connected",
						   &d->connection_get_is_connected) &&
		   kit::FindSymbol(l, "dbus_connection_get_unix_fd", &d->connection_get_unix_fd) &&
		   kit::FindSymbol(l, "dbus_connection_read_write", &d->connection_read_write) &&
		   kit::FindSymbol(l, "dbus_connection_pop_message", &d->connection_pop_message) &&
		   kit::FindSymbol(l, "dbus_connection_send", &d->connection_send) &&
		   kit::FindSymbol(l, "dbus_connection_send_with_reply_and_block",
						   &d->connection_send_with_reply_and_block) &&
		   kit::FindSymbol(l, "dbus_connection_flush", &d->connection_flush) &&
		   kit::FindSymbol(l, "dbus_message_new_method_call", &d->message_new_method_call) &&
		   kit::FindSymbol(l, "dbus_message_unref", &d->message_unref) &&
		   kit::FindSymbol(l, "dbus_message_is_signal", &d->message_is_signal) &&
		   kit::FindSymbol(l, "dbus_message_get_path", &d->message_get_path) &&
		   kit::FindSymbol(l, "dbus_message_get_sender", &d->message_get_sender) &&
		   kit::FindSymbol(l, "dbus_message_iter_init", &d->message_iter_init) &&
		   kit::FindSymbol(l, "dbus_message_iter_init_append", &d->message_iter_init_append) &&
		   kit::FindSymbol(l, "dbus_message_iter_append_basic", &d->message_iter_append_basic) &&
		   kit::FindSymbol(l, "dbus_message_iter_open_container",
						   &d->message_iter_open_container) &&
		   kit::FindSymbol(l, "dbus_message_iter_close_container",
						   &d->message_iter_close_container) &&
		   kit::FindSymbol(l, "dbus_message_iter_get_arg_type", &d->message_iter_get_arg_type) &&
		   kit::FindSymbol(l, "dbus_message_iter_get_basic", &d->message_iter_get_basic) &&
		   kit::FindSymbol(l, "dbus_message_iter_recurse", &d->message_iter_recurse) &&
		   kit::FindSymbol(l, "dbus_message_iter_next", &d->message_iter_next) &&
		   kit::FindSymbol(l, "dbus_message_new_method_return", &d->message_new_method_return) &&
		   kit::FindSymbol(l, "dbus_message_new_error", &d->message_new_error) &&
		   kit::FindSymbol(l, "dbus_message_new_signal", &d->message_new_signal) &&
		   kit::FindSymbol(l, "dbus_message_get_type", &d->message_get_type) &&
		   kit::FindSymbol(l, "dbus_message_get_member", &d->message_get_member) &&
		   kit::FindSymbol(l, "dbus_message_get_interface", &d->message_get_interface) &&
		   kit::FindSymbol(l, "dbus_message_get_signature", &d->message_get_signature) &&
		   kit::FindSymbol(l, "dbus_message_get_no_reply", &d->message_get_no_reply) &&
		   kit::FindSymbol(l, "dbus_bus_add_match", &d->bus_add_match);
}

} // namespace

const DBusLibrary* LoadDBusLibrary()
{
	static DBusLibrary library;
	static const bool loaded = Load(&library);
	return loaded ? &library : nullptr;
}

} // namespace host::portal
