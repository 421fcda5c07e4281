// One host reaching into another's files.
#include "host/Host.h"
#include "host/wayland/WaylandInput.h"
#include "interface/Look.h"
