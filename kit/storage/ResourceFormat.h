#ifndef KIT_RESOURCE_FORMAT_H
#define KIT_RESOURCE_FORMAT_H

// The resource container's fixed numbers, shared by the reader and the
// build-time writer. All words are little-endian u32.

#include <SupportDefs.h>

namespace kit::rsrc {

constexpr uint32 kMagic = 0x444F1000;
constexpr uint32 kHeaderSize = 0x44;
constexpr uint32 kIndexHeadSize = 132;
constexpr uint32 kIndexEntrySize = 12;
constexpr uint32 kIndexPage = 0x600;
constexpr uint32 kUnknownSectionSize = 0x168;
constexpr uint32 kRunSeparator = 0xFFFFFFFF;

// Offsets of the index head's words, from the index section's start.
constexpr uint32 kIndexOffsetWord = 0;
constexpr uint32 kIndexSizeWord = 4;
constexpr uint32 kUnknownOffsetWord = 12;
constexpr uint32 kUnknownSizeWord = 16;
constexpr uint32 kInfoOffsetWord = 120;
constexpr uint32 kInfoSizeWord = 124;

// Filler and unused words repeat this pattern by their position from the
// container's start.
inline uint32 Filler(uint32 offset)
{
	static constexpr uint32 kPattern[3] = {0xFFFFFFFF, 0x000003E9, 0x00000000};
	return kPattern[(offset / 4) % 3];
}

inline uint32 IndexSize(uint32 count)
{
	const uint32 used = kIndexHeadSize + kIndexEntrySize * count;
	return (used + kIndexPage - 1) / kIndexPage * kIndexPage;
}

// The info table's checksum: big-endian u32 groups, a short last group as low bytes.
inline uint32 InfoChecksum(const uint8* data, uint32 size)
{
	uint32 sum = 0;
	uint32 i = 0;
	for (; i + 4 <= size; i += 4)
		sum += uint32(data[i]) << 24 | uint32(data[i + 1]) << 16 | uint32(data[i + 2]) << 8 |
			   data[i + 3];
	uint32 rest = 0;
	for (; i < size; i++)
		rest = rest << 8 | data[i];
	return sum + rest;
}

} // namespace kit::rsrc

#endif
