// Reaches the display's boundary, which sits above the application.
#include <View.h>

#include "host/Host.h"
