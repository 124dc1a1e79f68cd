/*
 * Tests whether a template still has something to copy from.
 */
#include "platform/Assets.h"

#include "platform/SceneObject.h"

Prefab::operator bool() const {
    return root_ != nullptr || static_cast<bool>(sceneTemplate_);
}
