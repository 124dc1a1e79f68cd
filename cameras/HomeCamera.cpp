#include "cameras/HomeCamera.h"

#include "cameras/CamManager.h"
#include "platform/ui/ImmediateGui.h"

#include <algorithm>

REGISTER_COMPONENT(HomeCamera);

namespace {
// How far behind the vehicle, along the camera's view, the camera comes to rest.
constexpr float kViewDistance = 15.0f;
// The share of the remaining way the camera covers per second.
constexpr float kGlideRate = 5.0f;
// The count the camera manager's change steps on from, so that it lands on the chase view.
constexpr int kCountBeforeChase = 7;
// Yaw the camera is turned to on the way back to the select screen, in degrees.
constexpr float kSelectScreenYaw = 140.0f;

constexpr float kButtonWidth = 120.0f, kButtonHeight = 50.0f, kButtonsAboveBottom = 100.0f;
} // namespace

void HomeCamera::describe(ComponentType<HomeCamera>& t) {
    t.field("objects", &HomeCamera::objects)
        .field("activeObject", &HomeCamera::activeObject)
        .field("activeObjectIdx", &HomeCamera::activeObjectIdx)
        .field("mainCamera", &HomeCamera::mainCamera)
        .field("selectScreen", &HomeCamera::selectScreen)
        .field("cameraOffset", &HomeCamera::cameraOffset);
}

// Every vehicle waits with its engine off and its controls dead until it is chosen.
void HomeCamera::onCreate() {
    objects.clear();
    for (VehicleController* vehicle : findComponents<VehicleController>()) {
        objects.push_back(vehicle->object().self());
        vehicle->canControl = false;
        vehicle->startEngineOnCreation = false;
        vehicle->engineRunning = false;
    }
    if (Camera* main = Camera::main()) mainCamera = main->self<Camera>();
}

SceneObject* HomeCamera::vehicleOnShow() const {
    if (activeObjectIdx < 0 || static_cast<size_t>(activeObjectIdx) >= objects.size()) return nullptr;
    return objects[static_cast<size_t>(activeObjectIdx)].get();
}

VehicleController* HomeCamera::controllerOnShow() const {
    SceneObject* vehicle = vehicleOnShow();
    return vehicle ? vehicle->get<VehicleController>() : nullptr;
}

void HomeCamera::onFrame() {
    if (!selectScreen || !mainCamera) return;
    const SceneObject* vehicle = vehicleOnShow();
    if (!vehicle) return;
    SceneObject& camera = mainCamera->object();
    const glm::vec3 goal = vehicle->position() - kViewDistance * camera.forward() + cameraOffset;
    // Clamped like any lerp, so a long frame lands on the goal instead of flying past it.
    const float share = std::clamp(kGlideRate * GameClock::deltaTime(), 0.0f, 1.0f);
    camera.setPosition(camera.position() + (goal - camera.position()) * share);
}

void HomeCamera::onGui() {
    ImmediateGui& gui = ImmediateGui::current();
    const int width = gui.screenWidth(), height = gui.screenHeight();
    const float middle = static_cast<float>(width / 2); // whole pixels, as the layout was drawn
    const float top = static_cast<float>(height) - kButtonsAboveBottom;
    if (selectScreen) {
        if (gui.button({middle + 65.0f, top, kButtonWidth, kButtonHeight}, "Next")) next();
        if (gui.button({middle - 185.0f, top, kButtonWidth, kButtonHeight}, "Previous")) previous();
        if (gui.button({middle - 60.0f, top, kButtonWidth, kButtonHeight}, "Select")) select();
    } else if (gui.button({static_cast<float>(width) - 270.0f, 350.0f, 240.0f, kButtonHeight},
                          "Select Screen")) {
        backToSelectScreen();
    }
}

void HomeCamera::next() {
    if (objects.empty()) return;
    activeObjectIdx = activeObjectIdx + 1 >= static_cast<int>(objects.size()) ? 0 : activeObjectIdx + 1;
}

void HomeCamera::previous() {
    if (objects.empty()) return;
    activeObjectIdx = activeObjectIdx - 1 < 0 ? static_cast<int>(objects.size()) - 1 : activeObjectIdx - 1;
}

// The chosen vehicle takes the controls and the chase view. Its engine is toggled, not started:
// browsing keeps every engine off, so this starts it.
void HomeCamera::select() {
    VehicleController* vehicle = controllerOnShow();
    if (!vehicle) return; // nothing on show to hand over
    selectScreen = false;
    vehicle->canControl = true;
    vehicle->StartStopEngine();
    const Ref<SceneObject> chosen = vehicle->object().self();
    ChaseCamera* chase = chaseCamera();
    if (chase) chase->target = chosen;
    if (CamManager* cameras = cameraManager()) {
        cameras->setEnabled(true);
        cameras->target = chosen;
        cameras->cameraChangeCount = kCountBeforeChase;
        cameras->ChangeCamera();
    }
}

void HomeCamera::backToSelectScreen() {
    selectScreen = true;
    if (VehicleController* vehicle = controllerOnShow()) {
        vehicle->canControl = false;
        vehicle->engineRunning = false;
    }
    if (CamManager* cameras = cameraManager()) cameras->setEnabled(false);
    if (ChaseCamera* chase = chaseCamera()) chase->setEnabled(false);
    if (OrbitCamera* orbit = orbitCamera()) orbit->setEnabled(false);
    if (mainCamera) {
        // The quaternion's own x and z, read as degrees: next to nothing, so the camera comes back
        // level, facing the showroom's way.
        SceneObject& camera = mainCamera->object();
        const glm::quat q = camera.rotation();
        camera.setEulerAngles({q.x, kSelectScreenYaw, q.z});
    }
}

// The rig's parts sit next to this component or below it; a rig split over the scene is found
// there.
CamManager* HomeCamera::cameraManager() const {
    if (CamManager* own = object().getInChildren<CamManager>(true)) return own;
    return findComponent<CamManager>();
}

ChaseCamera* HomeCamera::chaseCamera() const {
    if (const CamManager* cameras = cameraManager(); cameras && cameras->carCamera)
        return cameras->carCamera.get();
    if (ChaseCamera* own = object().getInChildren<ChaseCamera>(true)) return own;
    return findComponent<ChaseCamera>();
}

OrbitCamera* HomeCamera::orbitCamera() const {
    if (const CamManager* cameras = cameraManager(); cameras && cameras->orbitScript)
        return cameras->orbitScript.get();
    if (OrbitCamera* own = object().getInChildren<OrbitCamera>(true)) return own;
    return findComponent<OrbitCamera>();
}
