// Finds the camera that draws the minimap and, when the scene asks, hangs it under the player's
// truck so that it travels with it.
//
// Scene fields: _mapCamera (found at start: the object tagged "miniMapCamera"), _mainTruck (the
// object it was last attached to).
#pragma once
#include "platform/Platform.h"

class MiniMapManager : public Component {
public:
    Ref<SceneObject> _mapCamera;
    Ref<SceneObject> _mainTruck;

    // Attaches the minimap camera to the object tagged "mainTruck", keeping where it is in the world.
    void SetCameraChild();

    static void describe(ComponentType<MiniMapManager>& t);

protected:
    void onStart() override;
};
