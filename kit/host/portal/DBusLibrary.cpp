// Loading libdbus-1 at run time.

#include "host/portal/DBusLibrary.h"

const host::portal::DBusLibrary* host::portal::LoadDBusLibrary()
{
	return kit::LoadLibraryTable<DBusLibrary>("libdbus-1.so.3");
}
