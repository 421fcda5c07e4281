// BMessage: the code and the named fields, their adding, finding and copying.
// Flattening lives in MessageFlatten.cpp and the readers in MessageR5.cpp and
// MessageHaiku.cpp.

#include "MessagePrivate.h"

#include <cstdio>

namespace {

constexpr const char* kDropPointField = "_drop_point_";
constexpr const char* kDropOffsetField = "_drop_offset_";

// Copies a fixed-size item into a value of exactly its size; anything else
// (a short item read from a file) is refused rather than read past.
template <typename T>
status_t FindFixed(const BMessage& message, const char* name, type_code type, int32 index, T* value)
{
	const void* data;
	ssize_t size;
	status_t status = message.FindData(name, type, index, &data, &size);
	if (status != B_OK)
		return status;
	if (size != ssize_t(sizeof(T)))
		return B_BAD_DATA;
	std::memcpy(value, data, sizeof(T));
	return B_OK;
}

template <typename T> status_t ReplaceFixed(kit::MessageField* field, const T& value)
{
	// Another item size is refused, since the copy below writes exactly sizeof(T) bytes, over the
	// first item; later items keep their values.
	if (field->itemSize != sizeof(T))
		return B_BAD_DATA;
	std::memcpy(field->bytes.data(), &value, sizeof(T));
	return B_OK;
}

} // namespace

BMessage::BMessage() : what(0) {}

BMessage::BMessage(uint32 code) : what(code) {}

BMessage::BMessage(const BMessage& other) : what(other.what)
{
	*this = other;
}

BMessage::~BMessage() = default;

BMessage& BMessage::operator=(const BMessage& other)
{
	// Without this check the clear below would destroy the very fields that are about to be
	// copied.
	if (this == &other)
		return *this;
	what = other.what;
	fFields.clear();
	fFields.reserve(other.fFields.size());
	// Every field gets an allocation of its own, so the two messages share no Field object and
	// either can be changed or destroyed alone.
	for (const auto& field : other.fFields)
		fFields.push_back(std::make_unique<Field>(*field));
	return *this;
}

int32 BMessage::CountNames(type_code type) const
{
	int32 count = 0;
	for (const auto& field : fFields) {
		if (type == B_ANY_TYPE || field->type == type)
			count++;
	}
	return count;
}

bool BMessage::IsEmpty() const
{
	return fFields.empty();
}

// Only the fields go; `what` keeps its value. Both Unflatten overloads start with this call, so
// after a failed read the message has no fields but still its old code.
status_t BMessage::MakeEmpty()
{
	fFields.clear();
	return B_OK;
}

status_t BMessage::GetInfo(type_code type, int32 index, const char** nameFound,
						   type_code* typeFound, int32* countFound) const
{
	if (index < 0)
		return B_BAD_INDEX;
	for (const auto& field : fFields) {
		if (type != B_ANY_TYPE && field->type != type)
			continue;
		// The index counts matching fields only. With fields int32, string, int32 and a request
		// for int32 at index 1, the first field lowers the index to 0, the string is skipped
		// above, and the third field is the answer.
		if (index-- > 0)
			continue;
		if (nameFound)
			*nameFound = field->name.c_str();
		if (typeFound)
			*typeFound = field->type;
		if (countFound)
			*countFound = field->Count();
		return B_OK;
	}
	// Tells a caller who walks the fields why it ended: with two int32 fields, index 2 gives
	// B_BAD_INDEX, while asking for a type that no field has gives B_BAD_TYPE.
	return type == B_ANY_TYPE || CountNames(type) > 0 ? B_BAD_INDEX : B_BAD_TYPE;
}

status_t BMessage::GetInfo(const char* name, type_code* typeFound, int32* countFound) const
{
	status_t status;
	Field* field = FindField(name, B_ANY_TYPE, &status);
	if (!field)
		return status;
	if (typeFound)
		*typeFound = field->type;
	if (countFound)
		*countFound = field->Count();
	return B_OK;
}

bool BMessage::HasData(const char* name, type_code type, int32 index) const
{
	status_t status;
	Field* field = FindField(name, type, &status);
	// The reason for a failed lookup is dropped here: a missing name, another type and an index
	// out of range all give false.
	return field && index >= 0 && index < field->Count();
}

// Removes the field with all its items, stopping at the first match; the iterator is invalid after
// the erase, so the loop must not go on.
status_t BMessage::RemoveName(const char* name)
{
	if (!name)
		return B_BAD_VALUE;
	for (auto it = fFields.begin(); it != fFields.end(); ++it) {
		if ((*it)->name == name) {
			fFields.erase(it);
			return B_OK;
		}
	}
	return B_NAME_NOT_FOUND;
}

// Sets `*error` on every path, and callers rely on it whenever NULL comes back. A field whose name
// matches but whose type does not ends the search with B_BAD_TYPE, which keeps it distinct from a
// name that is absent.
BMessage::Field* BMessage::FindField(const char* name, type_code type, status_t* error) const
{
	if (!name) {
		*error = B_BAD_VALUE;
		return NULL;
	}
	for (const auto& field : fFields) {
		if (field->name != name)
			continue;
		if (type != B_ANY_TYPE && field->type != type) {
			*error = B_BAD_TYPE;
			return NULL;
		}
		*error = B_OK;
		return field.get();
	}
	*error = B_NAME_NOT_FOUND;
	return NULL;
}

BMessage::Field* BMessage::FindOrAddField(const char* name, type_code type, bool isFixedSize,
										  status_t* error)
{
	Field* field = FindField(name, type, error);
	// Only an absent name may lead to a new field. On B_BAD_TYPE the NULL is passed on, so a name
	// that holds int32 items cannot gain a second field of strings.
	if (field || *error != B_NAME_NOT_FOUND)
		return field;
	auto added = std::make_unique<Field>();
	added->name = name;
	added->type = type;
	added->fixedSize = isFixedSize;
	fFields.push_back(std::move(added));
	*error = B_OK;
	return fFields.back().get();
}

status_t BMessage::AddData(const char* name, type_code type, const void* data, ssize_t numBytes,
						   bool isFixedSize, int32 /*count*/)
{
	// The name's length is bounded here because WriteField stores it in a single byte. Null data
	// is accepted only together with a size of zero.
	if (!name || std::strlen(name) > kit::kMaxFieldNameLength || numBytes < 0 ||
		(numBytes > 0 && !data))
		return B_BAD_VALUE;
	// B_ANY_TYPE is the wildcard of the lookups, so a field stored under it could not be told from
	// a request for whatever type is there.
	if (type == B_ANY_TYPE)
		return B_BAD_TYPE;
	// A zero-size fixed item could not be counted back out of a flattened field.
	if (isFixedSize && numBytes == 0)
		return B_BAD_VALUE;

	status_t status;
	Field* field = FindOrAddField(name, type, isFixedSize, &status);
	if (!field)
		return status;
	// The field's own flag decides, not the argument: `isFixedSize` matters only for the call that
	// creates the field. The first item then sets the size for the rest, so after a 4-byte item an
	// 8-byte one under the same name and type gets B_BAD_VALUE.
	if (field->fixedSize) {
		if (field->bytes.empty())
			field->itemSize = size_t(numBytes);
		else if (field->itemSize != size_t(numBytes))
			return B_BAD_VALUE;
	}
	field->Append(data, size_t(numBytes));
	return B_OK;
}

status_t BMessage::AddBool(const char* name, bool value)
{
	// Stored as one byte whatever the size of bool is; FindBool reads one byte back and takes any
	// nonzero value as true.
	uint8 byte = value ? 1 : 0;
	return AddData(name, B_BOOL_TYPE, &byte, 1);
}

status_t BMessage::AddInt8(const char* name, int8 value)
{
	return AddData(name, B_INT8_TYPE, &value, sizeof(value));
}

status_t BMessage::AddInt32(const char* name, int32 value)
{
	return AddData(name, B_INT32_TYPE, &value, sizeof(value));
}

status_t BMessage::AddInt64(const char* name, int64 value)
{
	return AddData(name, B_INT64_TYPE, &value, sizeof(value));
}

status_t BMessage::AddFloat(const char* name, float value)
{
	return AddData(name, B_FLOAT_TYPE, &value, sizeof(value));
}

status_t BMessage::AddPoint(const char* name, BPoint point)
{
	// The coordinates are stored as two plain floats, 8 bytes, so the item does not depend on how
	// BPoint is laid out. FindPoint must read them in the same order.
	float xy[2] = {point.x, point.y};
	return AddData(name, B_POINT_TYPE, xy, sizeof(xy));
}

status_t BMessage::AddRect(const char* name, BRect rect)
{
	float ltrb[4] = {rect.left, rect.top, rect.right, rect.bottom};
	return AddData(name, B_RECT_TYPE, ltrb, sizeof(ltrb));
}

status_t BMessage::AddPointer(const char* name, const void* pointer)
{
	// Widened to 64 bits, so the item is 8 bytes even where pointers have 4, and FindPointer can
	// insist on that one size.
	uint64 bits = uint64(uintptr_t(pointer));
	return AddData(name, B_POINTER_TYPE, &bits, sizeof(bits));
}

status_t BMessage::AddString(const char* name, const char* string)
{
	if (!string)
		return B_BAD_VALUE;
	// The closing NUL is stored too, as FindString demands it: "abc" takes 4 bytes. The item is
	// added as variable-sized, so strings of different lengths can share one name.
	return AddData(name, B_STRING_TYPE, string, ssize_t(std::strlen(string) + 1), false);
}

status_t BMessage::AddString(const char* name, const BString& string)
{
	return AddString(name, string.String());
}

status_t BMessage::AddMessage(const char* name, const BMessage* message)
{
	if (!message)
		return B_BAD_VALUE;
	// A nested message is stored as its flattened bytes, a snapshot: later changes to `message` do
	// not show in this one. FindMessage unflattens it again.
	std::vector<char> flat(static_cast<size_t>(message->FlattenedSize()));
	status_t status = message->Flatten(flat.data(), ssize_t(flat.size()));
	if (status != B_OK)
		return status;
	return AddData(name, B_MESSAGE_TYPE, flat.data(), ssize_t(flat.size()), false);
}

status_t BMessage::FindData(const char* name, type_code type, const void** data,
							ssize_t* numBytes) const
{
	return FindData(name, type, 0, data, numBytes);
}

status_t BMessage::FindData(const char* name, type_code type, int32 index, const void** data,
							ssize_t* numBytes) const
{
	if (!data || !numBytes)
		return B_BAD_VALUE;
	status_t status;
	Field* field = FindField(name, type, &status);
	if (!field)
		return status;
	if (index < 0 || index >= field->Count())
		return B_BAD_INDEX;
	size_t size;
	*data = field->Item(index, &size);
	*numBytes = ssize_t(size);
	return B_OK;
}

status_t BMessage::FindBool(const char* name, bool* value) const
{
	uint8 byte;
	status_t status = FindFixed(*this, name, B_BOOL_TYPE, 0, &byte);
	// The caller's value is written only on success, so a default set before the call survives a
	// missing or unfit field.
	if (status == B_OK)
		*value = byte != 0;
	return status;
}

status_t BMessage::FindInt8(const char* name, int8* value) const
{
	return FindFixed(*this, name, B_INT8_TYPE, 0, value);
}

status_t BMessage::FindInt32(const char* name, int32* value) const
{
	return FindFixed(*this, name, B_INT32_TYPE, 0, value);
}

status_t BMessage::FindInt32(const char* name, int32 index, int32* value) const
{
	return FindFixed(*this, name, B_INT32_TYPE, index, value);
}

status_t BMessage::FindInt64(const char* name, int64* value) const
{
	return FindFixed(*this, name, B_INT64_TYPE, 0, value);
}

status_t BMessage::FindFloat(const char* name, float* value) const
{
	return FindFixed(*this, name, B_FLOAT_TYPE, 0, value);
}

status_t BMessage::FindPoint(const char* name, BPoint* point) const
{
	float xy[2];
	// `&xy` makes the template's T the whole array of two floats, so the item must have exactly 8
	// bytes.
	status_t status = FindFixed(*this, name, B_POINT_TYPE, 0, &xy);
	if (status == B_OK)
		point->Set(xy[0], xy[1]);
	return status;
}

status_t BMessage::FindRect(const char* name, BRect* rect) const
{
	float ltrb[4];
	status_t status = FindFixed(*this, name, B_RECT_TYPE, 0, &ltrb);
	if (status == B_OK)
		rect->Set(ltrb[0], ltrb[1], ltrb[2], ltrb[3]);
	return status;
}

status_t BMessage::FindPointer(const char* name, void** pointer) const
{
	uint64 bits;
	status_t status = FindFixed(*this, name, B_POINTER_TYPE, 0, &bits);
	if (status == B_OK)
		*pointer = reinterpret_cast<void*>(uintptr_t(bits));
	return status;
}

status_t BMessage::FindString(const char* name, const char** string) const
{
	const void* data;
	ssize_t size;
	status_t status = FindData(name, B_STRING_TYPE, &data, &size);
	if (status != B_OK)
		return status;
	// Strings from outside need not end in NUL; handing one out would let the
	// caller read past the item.
	if (size == 0 || static_cast<const char*>(data)[size - 1] != '\0')
		return B_BAD_DATA;
	*string = static_cast<const char*>(data);
	return B_OK;
}

status_t BMessage::FindString(const char* name, BString* string) const
{
	const char* found;
	status_t status = FindString(name, &found);
	if (status == B_OK)
		*string = found;
	return status;
}

status_t BMessage::FindMessage(const char* name, BMessage* message) const
{
	const void* data;
	ssize_t size;
	status_t status = FindData(name, B_MESSAGE_TYPE, &data, &size);
	if (status != B_OK)
		return status;
	// Unflatten empties its target before it reads, so it works on a local message. The caller's
	// message is replaced only on success, and it may even be this one, whose own fields hold the
	// bytes being read.
	BMessage found;
	status = found.Unflatten(static_cast<const char*>(data), size);
	if (status == B_OK)
		*message = found;
	return status;
}

status_t BMessage::ReplaceInt32(const char* name, int32 value)
{
	status_t status;
	Field* field = FindField(name, B_INT32_TYPE, &status);
	// Replacing never adds: without an int32 field of that name the lookup's error is returned and
	// the message stays as it was.
	return field ? ReplaceFixed(field, value) : status;
}

status_t BMessage::ReplacePoint(const char* name, BPoint point)
{
	status_t status;
	Field* field = FindField(name, B_POINT_TYPE, &status);
	float xy[2] = {point.x, point.y};
	return field ? ReplaceFixed(field, xy) : status;
}

bool BMessage::WasDropped() const
{
	// The drop point alone decides, and it must be of point type; the offset field is not looked
	// at.
	return HasData(kDropPointField, B_POINT_TYPE);
}

BPoint BMessage::DropPoint(BPoint* offset) const
{
	BPoint point;
	// The status is ignored on purpose of the signature, which has no room for an error: without
	// the field the point stays as its constructor left it, and `*offset` likewise keeps the
	// caller's value.
	FindPoint(kDropPointField, &point);
	if (offset)
		FindPoint(kDropOffsetField, offset);
	return point;
}

void BMessage::PrintToStream() const
{
	// Spells a code as its four characters, highest byte first, with a dot for each unprintable
	// one: 0x4C4F4E47 gives LONG, and 0 gives four dots.
	auto code = [](uint32 c) {
		std::string s;
		for (int shift = 24; shift >= 0; shift -= 8) {
			char ch = char((c >> shift) & 0xff);
			s += ch >= 0x20 && ch < 0x7f ? ch : '.';
		}
		return s;
	};
	std::printf("BMessage('%s') {\n", code(what).c_str());
	for (const auto& field : fFields) {
		std::printf("\t%s, type '%s', %d item(s)\n", field->name.c_str(), code(field->type).c_str(),
					int(field->Count()));
	}
	std::printf("}\n");
}
