#ifndef QUELVA_TOOLS_PNG_FILE_H
#define QUELVA_TOOLS_PNG_FILE_H

#include <SupportDefs.h>

#include <string>
#include <vector>

// Writes 0xAARRGGBB pixels, rows top to bottom, as an 8-bit RGBA PNG.
bool WritePng(const std::string& path, int32 width, int32 height,
			  const std::vector<uint32>& pixels);

#endif
