/*
 * Reads and writes at a moving position: BPositionIO builds Read() and Write() from Position(),
 * ReadAt() or WriteAt(), and Seek(), and BMallocIO supplies the storage side over a memory buffer.
 * BMallocIO's ReadAt() and WriteAt() leave the position alone; it moves in Seek(), which keeps it
 * from going negative. Writing past the end grows the buffer, seeking there does not.
 */
#include <DataIO.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>

BDataIO::~BDataIO() = default;

ssize_t BPositionIO::Read(void* buffer, size_t size)
{
	off_t position = Position();
	ssize_t read = ReadAt(position, buffer, size);
	if (read > 0)
		Seek(position + read, SEEK_SET);
	return read;
}

ssize_t BPositionIO::Write(const void* buffer, size_t size)
{
	off_t position = Position();
	ssize_t written = WriteAt(position, buffer, size);
	if (written > 0)
		Seek(position + written, SEEK_SET);
	return written;
}

status_t BPositionIO::GetSize(off_t* size) const
{
	// Seeking to the end and back is the only generic way; the position is restored.
	BPositionIO* self = const_cast<BPositionIO*>(this);
	off_t position = Position();
	off_t end = self->Seek(0, SEEK_END);
	self->Seek(position, SEEK_SET);
	if (end < 0)
		return status_t(end);
	*size = end;
	return B_OK;
}

BMallocIO::BMallocIO() : fPosition(0) {}

BMallocIO::~BMallocIO() = default;

ssize_t BMallocIO::ReadAt(off_t position, void* buffer, size_t size)
{
	if (position < 0 || (buffer == NULL && size > 0))
		return B_BAD_VALUE;
	if (uint64(position) >= fData.size())
		return 0;
	// With 10 bytes held, position 8 and size 5 give 2; the check above keeps the subtraction from
	// wrapping.
	size_t count = std::min(size, fData.size() - size_t(position));
	memcpy(buffer, fData.data() + position, count);
	return ssize_t(count);
}

ssize_t BMallocIO::WriteAt(off_t position, const void* buffer, size_t size)
{
	if (position < 0 || (buffer == NULL && size > 0))
		return B_BAD_VALUE;
	// The count must fit the signed result and the end must not wrap, or memcpy would write
	// outside the buffer.
	if (size > size_t(std::numeric_limits<ssize_t>::max()) ||
		uint64(position) > std::numeric_limits<size_t>::max() - size)
		return B_BAD_VALUE;
	if (size == 0)
		return 0;
	size_t end = size_t(position) + size;
	try {
		if (end > fData.size())
			fData.resize(end);
	} catch (const std::bad_alloc&) {
		return B_NO_MEMORY;
	}
	memcpy(fData.data() + position, buffer, size);
	return ssize_t(size);
}

off_t BMallocIO::Seek(off_t position, uint32 seekMode)
{
	off_t base;
	switch (seekMode) {
	case SEEK_SET:
		base = 0;
		break;
	case SEEK_CUR:
		base = fPosition;
		break;
	case SEEK_END:
		base = off_t(fData.size());
		break;
	default:
		return B_BAD_VALUE;
	}
	// The upper limit is tested by subtraction, as base + position itself could overflow. With 10
	// bytes held, SEEK_END and -3 give 7; -11 fails and leaves the position as it was.
	if ((position < 0 && base + position < 0) ||
		(position > 0 && base > std::numeric_limits<off_t>::max() - position))
		return B_BAD_VALUE;
	fPosition = base + position;
	return fPosition;
}

status_t BMallocIO::GetSize(off_t* size) const
{
	*size = off_t(fData.size());
	return B_OK;
}
