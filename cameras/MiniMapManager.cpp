#include "cameras/MiniMapManager.h"

REGISTER_COMPONENT(MiniMapManager);

void MiniMapManager::describe(ComponentType<MiniMapManager>& t) {
    t.field("_mapCamera", &MiniMapManager::_mapCamera)
        .field("_mainTruck", &MiniMapManager::_mainTruck)
        .op("SetCameraChild", &MiniMapManager::SetCameraChild);
}

void MiniMapManager::onStart() {
    _mapCamera = findWithTag("miniMapCamera");
}

void MiniMapManager::SetCameraChild() {
    _mainTruck = findWithTag("mainTruck");
    // Without a camera or a truck in the scene there is nothing to attach.
    if (!_mapCamera || !_mainTruck) return;
    _mapCamera->setParent(_mainTruck, true);
}
