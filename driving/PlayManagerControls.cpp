// The central controller: gear, lights, indicators, handbrake, horn and steering modes, and the
// instruments and panels that follow the camera view.
#include "core/PlayManager.h"

#include "core/PlayerTruck.h"
#include "core/StoredKeys.h"
#include "menus/LightManager.h"
#include "menus/SoundManager.h"
#include "passengers/ManagerOnTruck.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/VehicleController.h"

#include <stdexcept>

namespace {

// The in-cab view code the camera manager writes, and the one its start show runs under.
constexpr int kInCabView = 6;
constexpr int kStartShowView = 1;
// Half a blink: as long lit as dark, and the first lit phase comes this long after the press.
constexpr double kBlinkHalfPeriod = 0.5;

ImageView& imageOf(const Ref<SceneObject>& holder) {
    ImageView* image = holder->get<ImageView>();
    if (!image) throw std::runtime_error("'" + holder->path() + "' carries no ImageView");
    return *image;
}

VehicleController& controllerOf(const Ref<SceneObject>& truck) {
    VehicleController* controller = truck->get<VehicleController>();
    if (!controller)
        throw std::runtime_error("the player's truck '" + truck->path() + "' carries no VehicleController");
    return *controller;
}

RigidBody& bodyOf(const Ref<SceneObject>& truck) {
    RigidBody* body = truck->get<RigidBody>();
    if (!body) throw std::runtime_error("the player's truck '" + truck->path() + "' carries no RigidBody");
    return *body;
}

void setAll(const std::vector<Ref<SceneObject>>& lamps, bool on) {
    for (const Ref<SceneObject>& lamp : lamps)
        if (lamp) lamp->setActive(on);
}

// The driver figure seated in the truck's cab; a truck without props or figure has none to hide.
SceneObject* driverOf(const Ref<SceneObject>& truck) {
    if (!truck) return nullptr;
    ManagerOnTruck* props = truck->getInChildren<ManagerOnTruck>(true);
    return props ? props->Driver.get() : nullptr;
}

} // namespace

// The gear lives only in which indicator shows; the truck's controller reads it from there.
void PlayManager::GearChange() {
    if (GFI->activeInHierarchy()) {
        GBI->setActive(true);
        GFI->setActive(false);
    } else {
        GBI->setActive(false);
        GFI->setActive(true);
    }
}

void PlayManager::HeadLightON() {
    VehicleController& controller = controllerOf(playerIns);
    controller.headlights = !controller.headlights;
    imageOf(HeadLight_On_UI).setEnabled(controller.headlights);
}

void PlayManager::TurnLeft() {
    turnRightOn = false;
    turnBothOn = false;
    turnLeftOn = !turnLeftOn;
    startRoutine(IndecatorOn());
}

void PlayManager::TurnRight() {
    turnLeftOn = false;
    turnBothOn = false;
    turnRightOn = !turnRightOn;
    startRoutine(IndecatorOn());
}

void PlayManager::TurnBothOn() {
    turnBothOn = !turnBothOn;
    turnLeftOn = turnBothOn;
    turnRightOn = turnBothOn;
    startRoutine(IndecatorOn());
}

// The flags are read once at entry to pick the side, then only at the end of each dark phase, so
// a routine always ends with its lamps off. The truck's lamps are looked up afresh at every phase:
// the player may have changed truck in between.
TimedRoutine PlayManager::IndecatorOn() {
    const Ref<PlayManager> me = self<PlayManager>();
    const bool left = turnLeftOn, right = turnRightOn;
    if (!left && !right) co_return;
    // Hazard and left both keep going on the left flag; right alone on the right flag.
    const bool keepOnLeft = left;
    co_await seconds(kBlinkHalfPeriod);
    while (me) {
        me->lightIndicators(left, right, true);
        co_await seconds(kBlinkHalfPeriod);
        if (!me) co_return;
        me->lightIndicators(left, right, false);
        if (!(keepOnLeft ? me->turnLeftOn : me->turnRightOn)) co_return;
        co_await seconds(kBlinkHalfPeriod);
    }
}

void PlayManager::lightIndicators(bool left, bool right, bool lit) {
    const LightManager* lamps = playerIns ? playerIns->get<LightManager>() : nullptr;
    if (left) {
        if (lamps) setAll(lamps->LightLeft, lit);
        imageOf(LeftIn).setEnabled(lit);
    }
    if (right) {
        if (lamps) setAll(lamps->LightRight, lit);
        imageOf(RightIn).setEnabled(lit);
    }
}

// Applied, the handbrake pins the truck where it stands; it may still turn about itself.
void PlayManager::HandBreackButton() {
    ImageView& image = imageOf(HandBrake_UI);
    RigidBody& body = bodyOf(playerIns);
    if (image.enabled()) {
        image.setEnabled(false);
        body.ClearConstraints();
    } else {
        image.setEnabled(true);
        body.FreezePosition();
    }
}

void PlayManager::HornPlay() {
    SoundManager* sound = playerIns->get<SoundManager>();
    if (!sound)
        throw std::runtime_error("the player's truck '" + playerIns->path() + "' carries no SoundManager");
    sound->PlayHorn();
}

// The first drive ever only seeds the default; the marks stay as the scene has them until the next.
void PlayManager::CheckControls() {
    SettingsStore& store = Settings::store();
    if (!store.hasKey(stored::ControlsSet)) {
        store.setInt(stored::ControlsSet, stored::ControlsSet.seed);
        return;
    }
    const int mode = store.getInt(stored::ControlsSet);
    if (mode < 1 || mode > 3) return;
    showSteeringMark(mode);
    if (inScene("PlayOne")) applySteeringMode(mode);
}

void PlayManager::showSteeringMark(int mode) {
    SteerOn->setActive(mode == 1);
    TouchOn->setActive(mode == 2);
    AccelerometerOn->setActive(mode == 3);
}

void PlayManager::applySteeringMode(int mode) {
    if (playerIns) {
        playertruck::setSteeringWheel(*playerIns, mode == 1);
        playertruck::setTilt(*playerIns, mode == 3);
    }
    SteeringGet = mode == 1;
}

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
