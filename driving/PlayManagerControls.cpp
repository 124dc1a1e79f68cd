// The central controller: gear, lights, indicators, handbrake, horn and steering modes, and the
// instruments and panels that follow the camera view.
#include "core/PlayManager.h"

#include "passengers/ManagerOnTruck.h"

namespace {

// The in-cab view code the camera manager writes, and the one its start show runs under.
constexpr int kInCabView = 6;
constexpr int kStartShowView = 1;

// The driver figure seated in the truck's cab; a truck without props or figure has none to hide.
SceneObject* driverOf(const Ref<SceneObject>& truck) {
    if (!truck) return nullptr;
    ManagerOnTruck* props = truck->getInChildren<ManagerOnTruck>(true);
    return props ? props->Driver.get() : nullptr;
}

} // namespace

void PlayManager::GearChange() {}

void PlayManager::HeadLightON() {}

void PlayManager::TurnLeft() {}

void PlayManager::TurnRight() {}

void PlayManager::TurnBothOn() {}

TimedRoutine PlayManager::IndecatorOn() {
    co_return;
}

void PlayManager::HandBreackButton() {}

void PlayManager::HornPlay() {}

void PlayManager::CheckControls() {}

// Inside the cab the dials would sit over the dashboard the player is looking at, and the driver
// figure in front of the lens, so both go; every other view brings them back while driving.
void PlayManager::CheckCamView() {
    SceneObject* driver = driverOf(playerIns);
    if (CameraCount == kInCabView) {
        for (const Ref<SceneObject>* meter : {&Meter1, &Meter2, &Meter3, &Meter4, &Meter5})
            (*meter)->setActive(false);
        if (driver && driver->activeInHierarchy()) driver->setActive(false);
        return;
    }
    if (PauseGame || !instance->PlayPanel->activeInHierarchy()) return;
    MiniMap->setActive(true);
    MiniButton->setActive(true);
    for (const Ref<SceneObject>* meter : {&Meter1, &Meter2, &Meter3, &Meter4, &Meter5})
        (*meter)->setActive(true);
    if (driver && !driver->activeInHierarchy()) driver->setActive(true);
}

// While the start show runs every driving panel is hidden; otherwise the driving layout is up.
void PlayManager::StartCameraUI() {
    PanelSettings(CameraCount == kStartShowView ? PanelLayout::HideAll : PanelLayout::Driving);
}

// The dashboard's lamps and gauge segments, and the driving buttons' operations.
void PlayManager::describeControls(ComponentType<PlayManager>& t) {
    t.field("GBI", &PlayManager::GBI)
        .field("GFI", &PlayManager::GFI)
        .field("LeftIn", &PlayManager::LeftIn)
        .field("RightIn", &PlayManager::RightIn)
        .field("HeadLight_On_UI", &PlayManager::HeadLight_On_UI)
        .field("turnLeftOn", &PlayManager::turnLeftOn)
        .field("turnRightOn", &PlayManager::turnRightOn)
        .field("turnBothOn", &PlayManager::turnBothOn)
        .field("Meter1", &PlayManager::Meter1)
        .field("Meter2", &PlayManager::Meter2)
        .field("Meter3", &PlayManager::Meter3)
        .field("Meter4", &PlayManager::Meter4)
        .field("Meter5", &PlayManager::Meter5)
        .op("GearChange", &PlayManager::GearChange)
        .op("HeadLightON", &PlayManager::HeadLightON)
        .op("TurnLeft", &PlayManager::TurnLeft)
        .op("TurnRight", &PlayManager::TurnRight)
        .op("TurnBothOn", &PlayManager::TurnBothOn)
        .op("HandBreackButton", &PlayManager::HandBreackButton)
        .op("HornPlay", &PlayManager::HornPlay)
        .op("CheckControls", &PlayManager::CheckControls)
        .op("CheckCamView", &PlayManager::CheckCamView)
        .op("StartCameraUI", &PlayManager::StartCameraUI);
}
