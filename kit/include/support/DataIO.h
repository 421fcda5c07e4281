/*
 * Declares byte streams in layers: a plain reader and writer, one with a position, and a memory
 * buffer. A positioned stream supplies ReadAt(), WriteAt() and Seek(), and can inherit the
 * sequential Read() and Write().
 */
#ifndef _DATA_IO_H
#define _DATA_IO_H

#include <SupportDefs.h>

#include <vector>

class BDataIO
{
public:
	virtual ~BDataIO();
	virtual ssize_t Read(void* buffer, size_t size) = 0;
	virtual ssize_t Write(const void* buffer, size_t size) = 0;
};

class BPositionIO : public BDataIO
{
public:
	ssize_t Read(void* buffer, size_t size) override;
	ssize_t Write(const void* buffer, size_t size) override;

	virtual ssize_t ReadAt(off_t position, void* buffer, size_t size) = 0;
	virtual ssize_t WriteAt(off_t position, const void* buffer, size_t size) = 0;
	virtual off_t Seek(off_t position, uint32 seekMode) = 0;
	virtual off_t Position() const = 0;
	virtual status_t GetSize(off_t* size) const;
};

// A growable buffer in memory.
class BMallocIO : public BPositionIO
{
public:
	BMallocIO();
	~BMallocIO() override;

	ssize_t ReadAt(off_t position, void* buffer, size_t size) override;
	ssize_t WriteAt(off_t position, const void* buffer, size_t size) override;
	off_t Seek(off_t position, uint32 seekMode) override;
	off_t Position() const override { return fPosition; }
	status_t GetSize(off_t* size) const override;

	// Points into the vector, so a write that grows the data can leave it dangling. Fetch it again
	// after writing.
	const void* Buffer() const { return fData.data(); }
	size_t BufferLength() const { return fData.size(); }

private:
	std::vector<uint8> fData;
	off_t fPosition;
};

#endif
