/*
 * Holds a message as a public code and a list of named, typed fields, and turns it into flat bytes
 * and back. The Add calls append items to a field by name, the Find calls read them by name, type
 * and index, and the Replace calls change what is there. Failures come back as a status_t, so a
 * caller has to look at the result before it uses an output.
 */
#ifndef _MESSAGE_H
#define _MESSAGE_H

#include <AppDefs.h>
#include <DataIO.h>
#include <Point.h>
#include <Rect.h>
#include <String.h>
#include <SupportDefs.h>
#include <TypeConstants.h>

#include <memory>
#include <vector>

class BHandler;

// A message: a code and named fields, each an array of items of one type.
class BMessage
{
public:
	uint32 what;

	BMessage();
	BMessage(uint32 what);
	BMessage(const BMessage& other);
	// Defined out of line because Field is incomplete here, and a unique_ptr can only delete a
	// complete type.
	virtual ~BMessage();

	// Written by hand, like the copy constructor: a vector of unique_ptr can't be copied, so the
	// fields have to be cloned one by one.
	BMessage& operator=(const BMessage& other);

	// Fields in the order they were added.
	int32 CountNames(type_code type) const;
	bool IsEmpty() const;
	status_t MakeEmpty();
	status_t GetInfo(type_code type, int32 index, const char** nameFound, type_code* typeFound,
					 int32* countFound = NULL) const;
	status_t GetInfo(const char* name, type_code* typeFound, int32* countFound = NULL) const;
	// With the defaults it accepts a field of whatever type and asks for its first item.
	bool HasData(const char* name, type_code type = B_ANY_TYPE, int32 index = 0) const;
	status_t RemoveName(const char* name);

	status_t AddData(const char* name, type_code type, const void* data, ssize_t numBytes,
					 bool isFixedSize = true, int32 count = 1);
	status_t AddBool(const char* name, bool value);
	status_t AddInt8(const char* name, int8 value);
	status_t AddInt32(const char* name, int32 value);
	status_t AddInt64(const char* name, int64 value);
	status_t AddFloat(const char* name, float value);
	status_t AddPoint(const char* name, BPoint point);
	status_t AddRect(const char* name, BRect rect);
	// Stores the address alone; the object behind it must outlive the message's readers.
	status_t AddPointer(const char* name, const void* pointer);
	status_t AddString(const char* name, const char* string);
	status_t AddString(const char* name, const BString& string);
	status_t AddMessage(const char* name, const BMessage* message);

	// On failure the outputs are left as they were.
	status_t FindData(const char* name, type_code type, const void** data, ssize_t* numBytes) const;
	// Hands out a const pointer to bytes the message owns; don't free it, and don't keep it once
	// the message changes or goes away.
	status_t FindData(const char* name, type_code type, int32 index, const void** data,
					  ssize_t* numBytes) const;
	status_t FindBool(const char* name, bool* value) const;
	status_t FindInt8(const char* name, int8* value) const;
	status_t FindInt32(const char* name, int32* value) const;
	status_t FindInt32(const char* name, int32 index, int32* value) const;
	status_t FindInt64(const char* name, int64* value) const;
	status_t FindFloat(const char* name, float* value) const;
	status_t FindPoint(const char* name, BPoint* point) const;
	status_t FindRect(const char* name, BRect* rect) const;
	status_t FindPointer(const char* name, void** pointer) const;
	status_t FindString(const char* name, const char** string) const;
	// Fills the caller's own BString, which outlives the message, unlike the pointer from the
	// overload above.
	status_t FindString(const char* name, BString* string) const;
	status_t FindMessage(const char* name, BMessage* message) const;

	status_t ReplaceInt32(const char* name, int32 value);
	status_t ReplacePoint(const char* name, BPoint point);

	// Flattening writes the R5 format; unflattening reads R5 (either byte
	// order) and the newer format, and rejects anything else.
	ssize_t FlattenedSize() const;
	// The caller provides the buffer; FlattenedSize tells how large it must be.
	status_t Flatten(char* buffer, ssize_t size) const;
	status_t Flatten(BDataIO* stream, ssize_t* size = NULL) const;
	status_t Unflatten(const char* flatBuffer, ssize_t size);
	status_t Unflatten(BDataIO* stream);

	// Delivery bookkeeping, filled in by the looper.
	bool WasDropped() const;
	BPoint DropPoint(BPoint* offset = NULL) const;

	void PrintToStream() const;

private:
	// Only declared here, so its layout can change without touching this header's users.
	struct Field;
	// The vector's order is the order of adding. Each field is allocated by itself, so a Field
	// pointer stays good when the vector grows.
	std::vector<std::unique_ptr<Field>> fFields;

	Field* FindField(const char* name, type_code type, status_t* error) const;
	Field* FindOrAddField(const char* name, type_code type, bool isFixedSize, status_t* error);
};

#endif
