/*
 * Builds and takes apart message bodies through libdbus's iterators. A writer keeps a stack of
 * iterators, the message's own at the bottom and one more for each open container, and values go
 * to the top one. A reader walks one iterator forward over a call's arguments, and its first
 * failure sticks, so a handler may chain its reads and test the outcome once.
 */
#include "host/atspi/AtspiMessage.h"

namespace kit::atspi {

Writer::Writer(const DBusLibrary* d, DBusMessage* message) : fD(d), fStack(1)
{
	fD->message_iter_init_append(message, &fStack.back());
}

// Whatever was left open is closed, so a half-written reply is still whole.
Writer::~Writer()
{
	// Containers close from the innermost outwards, the order libdbus requires. The bottom
	// iterator belongs to the message and is never closed.
	while (fStack.size() > 1)
		Close();
}

Writer& Writer::String(const char* value)
{
	// For strings and paths libdbus wants the address of the pointer, not the pointer itself.
	fD->message_iter_append_basic(&fStack.back(), DBUS_TYPE_STRING, &value);
	return *this;
}

Writer& Writer::Path(const std::string& value)
{
	const char* path = value.c_str();
	fD->message_iter_append_basic(&fStack.back(), DBUS_TYPE_OBJECT_PATH, &path);
	return *this;
}

Writer& Writer::Int32(int32 value)
{
	dbus_int32_t v = value;
	fD->message_iter_append_basic(&fStack.back(), DBUS_TYPE_INT32, &v);
	return *this;
}

Writer& Writer::UInt32(uint32 value)
{
	dbus_uint32_t v = value;
	fD->message_iter_append_basic(&fStack.back(), DBUS_TYPE_UINT32, &v);
	return *this;
}

Writer& Writer::Int16(int16 value)
{
	dbus_int16_t v = value;
	fD->message_iter_append_basic(&fStack.back(), DBUS_TYPE_INT16, &v);
	return *this;
}

Writer& Writer::Bool(bool value)
{
	// D-Bus booleans are 32 bits wide: handing over the address of a one-byte bool would have
	// libdbus read past it.
	dbus_bool_t v = value ? TRUE : FALSE;
	fD->message_iter_append_basic(&fStack.back(), DBUS_TYPE_BOOLEAN, &v);
	return *this;
}

Writer& Writer::Double(double value)
{
	fD->message_iter_append_basic(&fStack.back(), DBUS_TYPE_DOUBLE, &value);
	return *this;
}

Writer& Writer::Ref(const std::string& name, const std::string& path)
{
	return Open(DBUS_TYPE_STRUCT).String(name).Path(path).Close();
}

Writer& Writer::Open(int type, const char* signature)
{
	// Taken before the stack grows; a deque's growth at its end leaves this reference good, where
	// a vector's could not.
	DBusMessageIter& outer = fStack.back();
	fStack.emplace_back();
	fD->message_iter_open_container(&outer, type, signature, &fStack.back());
	return *this;
}

Writer& Writer::Close()
{
	if (fStack.size() < 2)
		return *this;
	fD->message_iter_close_container(&fStack[fStack.size() - 2], &fStack.back());
	fStack.pop_back();
	return *this;
}

Reader::Reader(const DBusLibrary* d, DBusMessage* message) : fD(d)
{
	// False for a message without arguments too, so the first read of an empty call fails.
	fOk = fD->message_iter_init(message, &fIter);
}

bool Reader::Basic(int type, void* value)
{
	if (!fOk || fD->message_iter_get_arg_type(&fIter) != type) {
		fOk = false;
		return false;
	}
	// A string comes out as a pointer into the message, which is why String() copies it.
	fD->message_iter_get_basic(&fIter, value);
	fD->message_iter_next(&fIter);
	return true;
}

bool Reader::String(std::string* value)
{
	const char* text = NULL;
	if (!Basic(DBUS_TYPE_STRING, &text))
		return false;
	*value = text;
	return true;
}

bool Reader::Int32(int32* value)
{
	dbus_int32_t v = 0;
	if (!Basic(DBUS_TYPE_INT32, &v))
		return false;
	*value = v;
	return true;
}

bool Reader::UInt32(uint32* value)
{
	dbus_uint32_t v = 0;
	if (!Basic(DBUS_TYPE_UINT32, &v))
		return false;
	*value = v;
	return true;
}

bool Reader::Bool(bool* value)
{
	dbus_bool_t v = FALSE;
	if (!Basic(DBUS_TYPE_BOOLEAN, &v))
		return false;
	*value = v != FALSE;
	return true;
}

bool Reader::NumberInVariant(double* value)
{
	if (!fOk || fD->message_iter_get_arg_type(&fIter) != DBUS_TYPE_VARIANT)
		return fOk = false;
	DBusMessageIter inner;
	fD->message_iter_recurse(&fIter, &inner);
	// The inner iterator stands on its own, so the outer one can move on to the next argument
	// before the value is read.
	fD->message_iter_next(&fIter);
	switch (fD->message_iter_get_arg_type(&inner)) {
	case DBUS_TYPE_DOUBLE:
		fD->message_iter_get_basic(&inner, value);
		return true;
	case DBUS_TYPE_INT32: {
		dbus_int32_t v = 0;
		fD->message_iter_get_basic(&inner, &v);
		*value = v;
		return true;
	}
	case DBUS_TYPE_UINT32: {
		dbus_uint32_t v = 0;
		fD->message_iter_get_basic(&inner, &v);
		*value = v;
		return true;
	}
	default:
		return fOk = false;
	}
}

bool Reader::BoolInVariant(bool* value)
{
	if (!fOk || fD->message_iter_get_arg_type(&fIter) != DBUS_TYPE_VARIANT)
		return fOk = false;
	DBusMessageIter inner;
	fD->message_iter_recurse(&fIter, &inner);
	fD->message_iter_next(&fIter);
	if (fD->message_iter_get_arg_type(&inner) != DBUS_TYPE_BOOLEAN)
		return fOk = false;
	dbus_bool_t v = FALSE;
	fD->message_iter_get_basic(&inner, &v);
	*value = v != FALSE;
	return true;
}

} // namespace kit::atspi
