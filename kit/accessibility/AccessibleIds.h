#ifndef KIT_ACCESSIBLE_IDS_H
#define KIT_ACCESSIBLE_IDS_H

// The numbers readers know the nodes by: one per window, view, or part of a
// view, from 1 up, never handed out twice while the process runs.

#include "accessibility/Accessibility.h"

#include <SupportDefs.h>

namespace kit::accessibility {

// Any thread.
uint32 IdOf(const void* object, int32 part);
// The object and part the id was made for; false for an id never made.
bool ObjectOf(uint32 id, const void** object, int32* part);

int32 FindIndex(const WindowTree& tree, uint32 id);

} // namespace kit::accessibility

#endif
