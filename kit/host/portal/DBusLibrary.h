#ifndef HOST_PORTAL_DBUS_LIBRARY_H
#define HOST_PORTAL_DBUS_LIBRARY_H

// libdbus-1, loaded when first needed so that start-up never pays for it.
// Implements: the few functions the portal client calls, from one dlopen of
// the library's run-time name and a dlsym each; the library's header gives
// their types only.
// Lacks: the rest of the library; unloading (the table lives as long as the
// process).

#include <dbus/dbus.h>

namespace host::portal {

struct DBusLibrary
{
	decltype(&::dbus_error_init) error_init;
	decltype(&::dbus_error_free) error_free;
	decltype(&::dbus_connection_open_private) connection_open_private;
	decltype(&::dbus_bus_register) bus_register;
	decltype(&::dbus_bus_get_unique_name) bus_get_unique_name;
	decltype(&::dbus_connection_set_exit_on_disconnect) connection_set_exit_on_disconnect;
	decltype(&::dbus_connection_close) connection_close;
	decltype(&::dbus_connection_unref) connection_unref;
	decltype(&::dbus_connection_get_is_connected) connection_get_is_connected;
	decltype(&::dbus_connection_get_unix_fd) connection_get_unix_fd;
	decltype(&::dbus_connection_read_write) connection_read_write;
	decltype(&::dbus_connection_pop_message) connection_pop_message;
	decltype(&::dbus_connection_send) connection_send;
	decltype(&::dbus_connection_send_with_reply_and_block) connection_send_with_reply_and_block;
	decltype(&::dbus_connection_flush) connection_flush;
	decltype(&::dbus_message_new_method_call) message_new_method_call;
	decltype(&::dbus_message_unref) message_unref;
	decltype(&::dbus_message_is_signal) message_is_signal;
	decltype(&::dbus_message_get_path) message_get_path;
	decltype(&::dbus_message_get_sender) message_get_sender;
	decltype(&::dbus_message_iter_init) message_iter_init;
	decltype(&::dbus_message_iter_init_append) message_iter_init_append;
	decltype(&::dbus_message_iter_append_basic) message_iter_append_basic;
	decltype(&::dbus_message_iter_open_container) message_iter_open_container;
	decltype(&::dbus_message_iter_close_container) message_iter_close_container;
	decltype(&::dbus_message_iter_get_arg_type) message_iter_get_arg_type;
	decltype(&::dbus_message_iter_get_basic) message_iter_get_basic;
	decltype(&::dbus_message_iter_recurse) message_iter_recurse;
	decltype(&::dbus_message_iter_next) message_iter_next;
	// For the accessibility bridge, which serves calls as well as making them.
	decltype(&::dbus_message_new_method_return) message_new_method_return;
	decltype(&::dbus_message_new_error) message_new_error;
	decltype(&::dbus_message_new_signal) message_new_signal;
	decltype(&::dbus_message_get_type) message_get_type;
	decltype(&::dbus_message_get_member) message_get_member;
	decltype(&::dbus_message_get_interface) message_get_interface;
	decltype(&::dbus_message_get_signature) message_get_signature;
	decltype(&::dbus_message_get_no_reply) message_get_no_reply;
	decltype(&::dbus_bus_add_match) bus_add_match;
};

// Loads the library on the first call; NULL when it or one of the functions
// is missing. Any thread; the library stays loaded.
const DBusLibrary* LoadDBusLibrary();

} // namespace host::portal

#endif
