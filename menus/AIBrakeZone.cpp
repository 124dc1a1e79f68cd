/*
 * Registers AIBrakeZone; its speed and field description are inline in the header.
 */
#include "menus/AIBrakeZone.h"

REGISTER_COMPONENT(AIBrakeZone);
