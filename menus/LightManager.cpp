/*
 * Registers LightManager; its two lamp lists are described in the header.
 */
#include "menus/LightManager.h"

REGISTER_COMPONENT(LightManager);
