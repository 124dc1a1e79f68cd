/*
 * Registers the per-vehicle distance and height that ChaseCamera copies on a target change.
 */
#include "platform/camera/CameraConfig.h"

REGISTER_COMPONENT(CameraConfig);
