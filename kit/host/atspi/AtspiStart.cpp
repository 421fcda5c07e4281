// The bridge's start, apart from the bridge: every start of a desktop host
// runs it, and the linker keeps it with the start-up code, away from the
// bridge's own (cmake/accessibility-text.ld).

#include "host/atspi/AtspiStart.h"
#include "host/atspi/AtspiBridge.h"

#include <cstdlib>
#include <cstring>

namespace kit::atspi {

void StartBridge()
{
	AtspiBridge::Start();
}

void AtspiBridge::Start()
{
	// An opt-out the desktop's toolkits share.
	const char* opt = getenv("NO_AT_BRIDGE");
	if (opt != nullptr && strcmp(opt, "1") == 0)
		return;
	const char* address = getenv("DBUS_SESSION_BUS_ADDRESS");
	if (address == nullptr || *address == '\0')
		return;
	Launch();
}

} // namespace kit::atspi
