// May use the boundary and everything below it; system headers do not count.
#include <View.h>

#include "gfx/Painter.h"
#include "host/Host.h"

#include <vector>
