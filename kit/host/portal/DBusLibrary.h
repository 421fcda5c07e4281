#ifndef HOST_PORTAL_DBUS_LIBRARY_H
#define HOST_PORTAL_DBUS_LIBRARY_H

// libdbus-1, loaded when first needed so that start-up never pays for it.
// Implements: the few functions the portal client calls, through the kit's
// loader of late libraries (support/LibrarySymbol.h); the library's header
// gives their types only.
// Lacks: the rest of the library; unloading (the table lives as long as the
// process).

#include <dbus/dbus.h>

#include "support/LibrarySymbol.h"

namespace host::portal {

#define HOST_DBUS_SYMBOLS(X)                                                                       \
	X(dbus_, error_init)                                                                           \
	X(dbus_, error_free)                                                                           \
	X(dbus_, connection_open_private)                                                              \
	X(dbus_, bus_register)                                                                         \
	X(dbus_, bus_get_unique_name)                                                                  \
	X(dbus_, connection_set_exit_on_disconnect)                                                    \
	X(dbus_, connection_close)                                                                     \
	X(dbus_, connection_unref)                                                                     \
	X(dbus_, connection_get_is_connected)                                                          \
	X(dbus_, connection_get_unix_fd)                                                               \
	X(dbus_, connection_read_write)                                                                \
	X(dbus_, connection_pop_message)                                                               \
	X(dbus_, connection_send)                                                                      \
	X(dbus_, connection_send_with_reply_and_block)                                                 \
	X(dbus_, connection_flush)                                                                     \
	X(dbus_, message_new_method_call)                                                              \
	X(dbus_, message_unref)                                                                        \
	X(dbus_, message_is_signal)                                                                    \
	X(dbus_, message_get_path)                                                                     \
	X(dbus_, message_get_sender)                                                                   \
	X(dbus_, message_iter_init)                                                                    \
	X(dbus_, message_iter_init_append)                                                             \
	X(dbus_, message_iter_append_basic)                                                            \
	X(dbus_, message_iter_open_container)                                                          \
	X(dbus_, message_iter_close_container)                                                         \
	X(dbus_, message_iter_get_arg_type)                                                            \
	X(dbus_, message_iter_get_basic)                                                               \
	X(dbus_, message_iter_recurse)                                                                 \
	X(dbus_, message_iter_next)                                                                    \
	/* for the accessibility bridge, which serves calls as well as making them */                  \
	X(dbus_, message_new_method_return)                                                            \
	X(dbus_, message_new_error)                                                                    \
	X(dbus_, message_new_signal)                                                                   \
	X(dbus_, message_get_type)                                                                     \
	X(dbus_, message_get_member)                                                                   \
	X(dbus_, message_get_interface)                                                                \
	X(dbus_, message_get_signature)                                                                \
	X(dbus_, message_get_no_reply)                                                                 \
	X(dbus_, bus_add_match)

KIT_LIBRARY_TABLE(DBusLibrary, HOST_DBUS_SYMBOLS)

// Loads the library on the first call; NULL when it or one of the functions
// is missing. Any thread; the library stays loaded.
const DBusLibrary* LoadDBusLibrary();

} // namespace host::portal

#endif
