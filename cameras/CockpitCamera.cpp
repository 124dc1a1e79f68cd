/*
 * Registers the marker type, which has no fields or per-frame work.
 */
#include "cameras/CockpitCamera.h"

REGISTER_COMPONENT(CockpitCamera);
