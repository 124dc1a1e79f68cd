/*
 * Registers a marker type that carries no data of its own.
 */
#include "cameras/WheelCamera.h"

REGISTER_COMPONENT(WheelCamera);
