#ifndef _SAFE_FILE_H
#define _SAFE_FILE_H

#include <DataIO.h>
#include <String.h>

// Replaces a whole file safely: writes go to a temporary file in the same
// directory; Commit() syncs it and renames it over the target. Until then,
// and after any failure, the old file is untouched. A file the user may not
// write is never replaced. With an old-file suffix, Commit() first renames
// the old file (a FIFO or socket too) to its name plus the suffix, replacing
// an older one of that name, instead of letting it go.
class BSafeFile : public BDataIO
{
public:
	BSafeFile();
	explicit BSafeFile(const char* path, const char* oldFileSuffix = NULL);
	~BSafeFile() override; // discards an uncommitted temporary file

	status_t SetTo(const char* path, const char* oldFileSuffix = NULL);
	status_t InitCheck() const { return fStatus; }

	ssize_t Read(void* buffer, size_t size) override;
	ssize_t Write(const void* buffer, size_t size) override;

	status_t Commit();

private:
	void _Discard();

	BString fPath;
	BString fTempPath;
	BString fOldFileSuffix;
	int fFd;
	status_t fStatus;
};

#endif
