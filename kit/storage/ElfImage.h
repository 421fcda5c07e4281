#ifndef KIT_ELF_IMAGE_H
#define KIT_ELF_IMAGE_H

#include <DataIO.h>

namespace kit {

// Where the ELF image in the file ends: the furthest of its headers, segments
// and sections. B_BAD_DATA when the file is no ELF file.
status_t ElfImageSize(BPositionIO& file, off_t* size);

// Resources go at the first multiple of this after the image.
constexpr off_t kResourceAlignment = 4096;

inline off_t ResourceBlockOffset(off_t imageSize)
{
	return (imageSize + kResourceAlignment - 1) / kResourceAlignment * kResourceAlignment;
}

} // namespace kit

#endif
