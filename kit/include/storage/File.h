/*
 * Declares a file that can be read and written in sequence or at given offsets through one
 * descriptor. A constructor cannot return an error, so check InitCheck() after using it.
 */
#ifndef _FILE_H
#define _FILE_H

#include <DataIO.h>
#include <StorageDefs.h>

class BFile : public BPositionIO
{
public:
	BFile();
	BFile(const char* path, uint32 openMode);
	~BFile() override;

	status_t SetTo(const char* path, uint32 openMode);
	void Unset();
	status_t InitCheck() const { return fStatus; }

	ssize_t Read(void* buffer, size_t size) override;
	ssize_t Write(const void* buffer, size_t size) override;
	ssize_t ReadAt(off_t position, void* buffer, size_t size) override;
	ssize_t WriteAt(off_t position, const void* buffer, size_t size) override;
	off_t Seek(off_t position, uint32 seekMode) override;
	off_t Position() const override;
	status_t GetSize(off_t* size) const override;
	status_t SetSize(off_t size);
	status_t Sync();

	/* Gives out the object's own descriptor, not a duplicate, so closing it elsewhere breaks this
	   object. */
	int FileDescriptor() const { return fFd; }

private:
	int fFd;
	status_t fStatus;
};

#endif
