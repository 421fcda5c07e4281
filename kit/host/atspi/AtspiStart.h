#ifndef KIT_ATSPI_START_H
#define KIT_ATSPI_START_H

namespace kit::atspi {

// What the desktop hosts give the windows to call after their first frame:
// the bridge's thread starts and asks the session whether readers want us.
// Returns at once; nothing is loaded before this.
void StartBridge();

} // namespace kit::atspi

#endif
