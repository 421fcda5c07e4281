#ifndef KIT_ATSPI_MESSAGE_H
#define KIT_ATSPI_MESSAGE_H

// Writing and reading D-Bus message bodies through libdbus's iterators, with
// the types the accessibility interfaces use.

#include "host/portal/DBusLibrary.h"

#include <SupportDefs.h>

#include <deque>
#include <string>

namespace kit::atspi {

using host::portal::DBusLibrary;

class Writer
{
public:
	Writer(const DBusLibrary* d, DBusMessage* message);
	~Writer();

	Writer& String(const char* value);
	Writer& String(const std::string& value) { return String(value.c_str()); }
	Writer& Path(const std::string& value);
	Writer& Int32(int32 value);
	Writer& UInt32(uint32 value);
	Writer& Int16(int16 value);
	Writer& Bool(bool value);
	Writer& Double(double value);
	// A reference to an object: (bus name, object path).
	Writer& Ref(const std::string& name, const std::string& path);
	// Containers: type DBUS_TYPE_ARRAY, _STRUCT, _VARIANT or _DICT_ENTRY;
	// `signature` names the contents of arrays and variants.
	Writer& Open(int type, const char* signature = NULL);
	Writer& Close();

private:
	const DBusLibrary* fD;
	// A deque: libdbus's iterators must stay where they were opened.
	std::deque<DBusMessageIter> fStack;
};

// The arguments of a call, read in order; each read is false (and reads
// nothing more) once a type does not match.
class Reader
{
public:
	Reader(const DBusLibrary* d, DBusMessage* message);

	bool String(std::string* value);
	bool Int32(int32* value);
	bool UInt32(uint32* value);
	bool Bool(bool* value);
	// A variant holding a double or an integer, as readers send values.
	bool NumberInVariant(double* value);
	bool BoolInVariant(bool* value);

private:
	bool Basic(int type, void* value);

	const DBusLibrary* fD;
	DBusMessageIter fIter;
	bool fOk;
};

} // namespace kit::atspi

#endif
