/*
 * Registers the component and switches console logging off when it starts.
 */
#include "services/ADEMPTYLogSwitch.h"

REGISTER_COMPONENT(ADEMPTY);

void ADEMPTY::onStart() {
    Log::setConsoleOutput(false);
}
