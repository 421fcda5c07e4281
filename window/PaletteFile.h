#ifndef QUELVA_PALETTE_FILE_H
#define QUELVA_PALETTE_FILE_H

#include <string>

// True for a name a palette file has: ".gpl", ".css" or ".txt", in any case.
bool IsPaletteFileName(const std::string& path);

// Reads a dropped palette file whole: a regular file of a palette's name and
// at most kPaletteTextLimit bytes. Whatever the path names, the call does not
// wait on it: a FIFO or a device is opened without blocking and refused.
bool ReadPaletteFile(const std::string& path, std::string* text);

#endif
