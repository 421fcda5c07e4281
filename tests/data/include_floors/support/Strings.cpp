// Reaches up to the painter: support is below gfx.
#include "support/Strings.h"

#include "gfx/Painter.h"
