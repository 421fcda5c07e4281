// Feeds arbitrary bytes to BMessage::Unflatten, from a buffer and from a
// stream. Whatever is accepted must flatten, read back and flatten again to
// the same bytes; whatever is refused must leave the message empty.

#include <DataIO.h>
#include <Message.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

std::vector<char> FlattenOrDie(const BMessage& message)
{
	std::vector<char> flat(size_t(message.FlattenedSize()));
	if (message.Flatten(flat.data(), ssize_t(flat.size())) != B_OK)
		__builtin_trap();
	return flat;
}

// Every field through the finders that hand out its items, nested messages
// one level down.
void ReadEveryField(const BMessage& message)
{
	const char* name;
	type_code type;
	int32 count;
	for (int32 i = 0; message.GetInfo(B_ANY_TYPE, i, &name, &type, &count) == B_OK; i++) {
		const void* data;
		ssize_t size;
		for (int32 j = 0; j < count; j++) {
			if (message.FindData(name, type, j, &data, &size) != B_OK || size < 0)
				__builtin_trap();
		}
		const char* string;
		int32 number;
		BPoint point;
		BMessage nested;
		if (type == B_STRING_TYPE && message.FindString(name, &string) == B_OK)
			(void)std::strlen(string);
		message.FindInt32(name, &number);
		message.FindPoint(name, &point);
		if (type == B_MESSAGE_TYPE)
			message.FindMessage(name, &nested);
	}
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	BMessage message;
	status_t status = message.Unflatten(reinterpret_cast<const char*>(data), ssize_t(size));

	BMallocIO stream;
	stream.Write(data, size);
	stream.Seek(0, SEEK_SET);
	BMessage streamed;
	bool streamedOk = streamed.Unflatten(&stream) == B_OK;
	if (streamedOk != (status == B_OK))
		__builtin_trap();

	if (status != B_OK) {
		if (!message.IsEmpty() || !streamed.IsEmpty())
			__builtin_trap();
		return 0;
	}

	ReadEveryField(message);
	std::vector<char> flat = FlattenOrDie(message);
	if (FlattenOrDie(streamed) != flat)
		__builtin_trap();
	BMessage back;
	if (back.Unflatten(flat.data(), ssize_t(flat.size())) != B_OK || back.what != message.what)
		__builtin_trap();
	if (FlattenOrDie(back) != flat)
		__builtin_trap();
	return 0;
}
