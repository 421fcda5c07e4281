#ifndef KIT_APP_RESOURCES_H
#define KIT_APP_RESOURCES_H

#include <Resources.h>
#include <String.h>

#include <vector>

namespace kit {

// The running program's own resources, read once from its executable.
BResources& OwnResources();

// The launch flags; a program that carries none launches as often as asked.
uint32 OwnAppFlags();

// The version's long text ("Paint 2.0" and the maker's notice), or its short
// one when that is all there is; empty when the program carries none.
BString OwnVersionText();

// The icon of 32 or 16 pixels as 0xAARRGGBB, transparent pixels 0; false when
// the program carries no icon of that size.
bool OwnIcon(int32 size, std::vector<uint32>* pixels);

} // namespace kit

#endif
