/*
 * Declares a reader that holds a file's resources in memory as a list of entries, looked up by
 * type together with an id or a name, or walked by index up to CountResources().
 */
#ifndef _RESOURCES_H
#define _RESOURCES_H

#include <SupportDefs.h>

#include <string>
#include <vector>

class BFile;

// Reads the resource container that an executable carries after its image.
class BResources
{
public:
	BResources();
	explicit BResources(const BFile* file, bool clobber = false);
	~BResources();

	status_t SetTo(const BFile* file, bool clobber = false);
	status_t SetTo(const char* path);
	status_t InitCheck() const { return fStatus; }

	const void* LoadResource(type_code type, int32 id, size_t* outSize);
	const void* LoadResource(type_code type, const char* name, size_t* outSize);
	bool HasResource(type_code type, int32 id);
	bool GetResourceInfo(int32 byIndex, type_code* typeFound, int32* idFound,
						 const char** nameFound, size_t* lengthFound);
	int32 CountResources() const { return int32(fEntries.size()); }

private:
	// Name and bytes are held by value, so an entry does not depend on the file staying open.
	struct Entry
	{
		type_code type;
		int32 id;
		std::string name;
		std::vector<uint8> data;
	};
	status_t _Read(const BFile* file);

	std::vector<Entry> fEntries;
	status_t fStatus;
};

#endif
