#include "cameras/CamManager.h"
#include "platform/input/Actions.h"

#include "cameras/CockpitCamera.h"
#include "cameras/WheelCamera.h"
#include "core/PlayManager.h"
#include "core/StoredKeys.h"
#include "menus/UIAnimation.h"
#include "passengers/ManagerOnTruck.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraConfig.h"
#include "platform/camera/VehicleSwitcher.h"
#include "platform/physics/RigidBody.h"

#include <vector>

REGISTER_COMPONENT(CamManager);

// [SECTION] index
//   registration, start
//   the view cycle
//   the start show and the hand-over
//   the passenger-boarding view
//   helpers

namespace {

// View numbers of the cycle; 2 and 5 are gaps the change passes over.
enum View { Chase = 0, InCab = 1, Cockpit = 3, Wheel = 4, Orbit = 6 };
constexpr int kLastView = Orbit;

// Codes the driving panel reads from PlayManager.CameraCount.
constexpr int kCountOtherViews = 0;
constexpr int kCountShowRunning = 1;
constexpr int kCountInCab = 6;
constexpr int kCountShowEnded = 7;

constexpr float kInCabFieldOfView = 80.0f;
constexpr float kMarkerFieldOfView = 60.0f;

// The start show's beats, in seconds of game time.
constexpr double kShowOpening = 0.5;
constexpr double kHoldOnView = 2.0;
constexpr double kFadeGap = 1.5;

// The hand-over without a show: the truck is linked first, the steering mode applied later.
constexpr double kHandOverLink = 1.0;
constexpr double kHandOverControls = 1.1;

PlayManager* manager() {
    return PlayManager::instance.get();
}

const std::vector<Ref<SceneObject>>* previewList(const PlayManager& pm, int city) {
    switch (city) {
    case 0:
        return &pm.T1;
    case 1:
        return &pm.T2;
    case 2:
        return &pm.T3;
    case 3:
        return &pm.T4;
    default:
        return nullptr;
    }
}

Ref<SceneObject> firstOf(const std::vector<Ref<SceneObject>>& list) {
    return list.empty() ? Ref<SceneObject>() : list.front();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// [SECTION] registration, start

void CamManager::describe(ComponentType<CamManager>& t) {
    // After the central controller, whose start places the truck and routes the driving panels
    // that the start show then hides.
    t.order(20)
        .field("carCamera", &CamManager::carCamera)
        .field("orbitScript", &CamManager::orbitScript)
        .field("cockpitCamera", &CamManager::cockpitCamera)
        .field("wheelCamera", &CamManager::wheelCamera)
        .field("useOrbitCamera", &CamManager::useOrbitCamera)
        .field("useFixedCamera", &CamManager::useFixedCamera)
        .field("ThisObject", &CamManager::ThisObject)
        .field("dist", &CamManager::dist)
        .field("height", &CamManager::height)
        .field("cameraChangeCount", &CamManager::cameraChangeCount)
        .field("target", &CamManager::target)
        .field("selectScreen", &CamManager::selectScreen)
        .field("PreviewOn", &CamManager::PreviewOn)
        .op("ChangeCamera", &CamManager::ChangeCamera)
        .op("StartShow", &CamManager::StartShow)
        .op("PassangerCamera", &CamManager::PassangerCamera);
}

// Reads the stored preview flag (stored::Preview): absent on the very first drive (which gets the show and
// seeds 0), 1 when the drive was entered from the menus or the showroom.
void CamManager::onStart() {
    cameraChangeCount = 0;
    findChaseCamera();
    target = carCamera ? carCamera->target : Ref<SceneObject>();
    if (OrbitCamera* orbit = object().getInChildren<OrbitCamera>(true)) {
        orbitScript = orbit->self<OrbitCamera>();
    } else if (!orbitScript) {
        // Put where it moves the lens, and off, so it never competes with the chase camera before
        // a view asks for it.
        SceneObject* holder = lens() ? lens() : &object();
        OrbitCamera& added = holder->add<OrbitCamera>();
        added.setEnabled(false);
        orbitScript = added.self<OrbitCamera>();
    }

    if (PreviewOn) {
        SettingsStore& store = Settings::store();
        PlayManager* pm = manager();
        if (!store.hasKey(stored::Preview)) {
            if (pm) pm->ShowPreview = 0;
            store.setInt(stored::Preview, 0);
            StartShow();
            return;
        }
        const int preview = store.getInt(stored::Preview);
        if (pm) pm->ShowPreview = preview;
        if (preview == 1) {
            StartShow();
            return;
        }
    }
    startRoutine(ONStartCheckPlayerEninge());
}

void CamManager::onLateFrame() {
    if (Actions::pressed(Action::Camera)) ChangeCamera();
}

// ---------------------------------------------------------------------------------------------
// [SECTION] the view cycle

void CamManager::ChangeCamera() {
    // Each view that is not available runs the whole change again; views 0 and 1 always are, so
    // this ends within one round of the cycle.
    for (;;) {
        if (!target) return;
        ManagerOnTruck* props = truckProps();
        if (props && props->MirrorObject) props->MirrorObject->setActive(false);

        cameraChangeCount = cameraChangeCount >= kLastView ? Chase : cameraChangeCount + 1;

        PlayManager* pm = manager();
        if (pm) {
            pm->CameraCount = kCountOtherViews;
            pm->CheckCamView();
        }
        copyCameraSettings();
        if (useOrbitCamera && orbitScript) {
            orbitScript->target = pm ? pm->playerIns : Ref<SceneObject>();
            orbitScript->distance = dist;
        }
        if (target) {
            if (CockpitCamera* marker = target->getInChildren<CockpitCamera>())
                cockpitCamera = marker->self<CockpitCamera>();
            if (WheelCamera* marker = target->getInChildren<WheelCamera>())
                wheelCamera = marker->self<WheelCamera>();
        }
        if (applyView(cameraChangeCount)) return;
    }
}

bool CamManager::applyView(int count) {
    ManagerOnTruck* props = truckProps();
    switch (count) {
    case Chase:
        showThisObjectAndInView();
        setFollowCameras(true, false);
        parentLensTo({});
        return true;
    case InCab: {
        setFollowCameras(false, false);
        parentLensTo(target);
        if (props && props->MirrorObject) props->MirrorObject->setActive(true);
        if (props) placeLens(props->InView);
        setFieldOfView(kInCabFieldOfView);
        if (PlayManager* pm = manager()) {
            pm->CameraCount = kCountInCab;
            pm->CheckCamView();
        }
        return true;
    }
    case Cockpit:
    case Wheel: {
        showThisObjectAndInView();
        setFollowCameras(false, false);
        parentLensTo(target);
        Component* marker = count == Cockpit ? static_cast<Component*>(cockpitCamera.get())
                                             : static_cast<Component*>(wheelCamera.get());
        if (!marker) return false;
        if (SceneObject* camera = lens()) {
            camera->setLocalPosition(marker->object().localPosition());
            camera->setLocalRotation(marker->object().localRotation());
        }
        setFieldOfView(kMarkerFieldOfView);
        return true;
    }
    case Orbit:
        showThisObjectAndInView();
        if (!useOrbitCamera) return false;
        setFollowCameras(false, true);
        parentLensTo({});
        return true;
    case 2:
    case 5:
        return false;
    default: // a count the designer set outside the cycle names no view
        return true;
    }
}

// ---------------------------------------------------------------------------------------------
// [SECTION] the start show and the hand-over

void CamManager::StartShow() {
    if (UIAnimation* pages = UIAnimation::instance.get()) fade(pages->FadePanel);
    if (!target) Log::write("Target None");

    PlayManager* pm = manager();
    if (pm) {
        if (!pm->playerIns) pm->playerIns = findWithTag("Player");
        target = pm->playerIns;
    }
    if (carCamera) carCamera->target = target;
    if (VehicleSwitcher* vehicles = switcher()) vehicles->setEnabled(false);
    copyCameraSettings();

    setFollowCameras(false, false);
    parentLensTo({});
    if (pm) {
        placeLens(firstOf(pm->T1));
        pm->CameraCount = kCountShowRunning;
        pm->StartCameraUI();
    }
    startRoutine(GetDiffView());
}

// The flyover: it opens on the first viewpoint of the first list, whatever the city; for the
// start city's list it cuts to each further viewpoint behind a fade pair, then hands the truck to
// the player. It lasts 0.5 + 3.5 × (n − 1) + 3.5 s for a list of n viewpoints.
TimedRoutine CamManager::GetDiffView() {
    std::vector<Ref<SceneObject>> views;
    if (PlayManager* pm = manager())
        if (const auto* list = previewList(*pm, Settings::store().getInt(stored::SpawnPoint))) views = *list;
    const size_t n = views.size();

    co_await seconds(kShowOpening);
    if (PlayManager* pm = manager()) pm->PanelSettings(PanelLayout::HideAll);

    for (size_t i = 1; i < n; ++i) {
        // Only the first list is put away between cuts; the other cities' viewpoints stay up.
        if (PlayManager* pm = manager())
            for (const Ref<SceneObject>& view : pm->T1)
                if (view) view->setActive(false);
        co_await seconds(kHoldOnView);
        if (UIAnimation* pages = UIAnimation::instance.get()) fade(pages->FadePanelReverce);
        co_await seconds(kFadeGap);
        if (UIAnimation* pages = UIAnimation::instance.get()) fade(pages->FadePanel);
        if (const Ref<SceneObject>& view = views[i]) {
            view->setActive(true);
            placeLens(view);
        }
    }

    co_await seconds(kHoldOnView);
    if (UIAnimation* pages = UIAnimation::instance.get()) fade(pages->FadePanelReverce);
    co_await seconds(kFadeGap);
    if (UIAnimation* pages = UIAnimation::instance.get()) fade(pages->FadePanel);

    PlayManager* pm = manager();
    cameraChangeCount = InCab;
    if (pm) {
        pm->CameraCount = kCountShowEnded;
        pm->StartCameraUI();
    }

    findChaseCamera();
    target = carCamera ? carCamera->target : Ref<SceneObject>();
    copyCameraSettings();
    if (pm) placeLens(firstOf(pm->T1));

    setEnabled(true);
    if (carCamera) carCamera->setEnabled(true);
    if (VehicleSwitcher* vehicles = switcher()) vehicles->setEnabled(true);

    // From 1 the change passes over 2, so the player starts in the first marker view the truck
    // has, else the orbit view, else the chase view.
    ChangeCamera();
    if (pm) {
        pm->PlayGame();
        pm->PlayerUpdate();
        pm->CheckControls();
    }
}

TimedRoutine CamManager::ONStartCheckPlayerEninge() {
    co_await seconds(kHandOverLink);
    if (PlayManager* pm = manager()) {
        pm->PlayerUpdate();
        pm->PlayGame();
    }
    co_await seconds(kHandOverControls);
    if (PlayManager* pm = manager()) pm->CheckControls();
}

// ---------------------------------------------------------------------------------------------
// [SECTION] the passenger-boarding view

// Outside the cycle: it parks the count at the orbit view, so the change back lands on the chase.
void CamManager::PassangerCamera() {
    PlayManager* pm = manager();
    if (!pm || !pm->CoachBusActive) return;
    ManagerOnTruck* props = truckProps();
    RigidBody* body = target ? target->get<RigidBody>() : nullptr;
    if (props && props->PassangerViewShow) {
        if (body) body->setKinematic(true);
        cameraChangeCount = Orbit;
        setFollowCameras(false, false);
        parentLensTo(target);
        placeLens(props->PassangerView);
        const bool resultShowing = pm->CompletePanel && pm->CompletePanel->activeInHierarchy();
        if (pm->PassangerBoardPanel) pm->PassangerBoardPanel->setActive(!resultShowing);
        return;
    }
    if (pm->PassangerBoardPanel) pm->PassangerBoardPanel->setActive(false);
    if (body) body->setKinematic(false);
    ChangeCamera();
}

// ---------------------------------------------------------------------------------------------
// [SECTION] helpers

SceneObject* CamManager::lens() const {
    return carCamera ? &carCamera->object() : nullptr;
}

void CamManager::setFieldOfView(float degrees) {
    if (SceneObject* camera = lens())
        if (Camera* c = camera->get<Camera>()) c->fieldOfView = degrees;
}

void CamManager::placeLens(const Ref<SceneObject>& viewpoint) {
    SceneObject* camera = lens();
    if (camera && viewpoint) camera->setPose(viewpoint->position(), viewpoint->rotation());
}

void CamManager::parentLensTo(const Ref<SceneObject>& parent) {
    if (SceneObject* camera = lens()) camera->setParent(parent, true);
}

void CamManager::fade(const Ref<TweenAnimation>& tween) {
    if (!tween) return;
    tween->object().setActive(true);
    tween->Restart();
    tween->PlayForward();
}

ManagerOnTruck* CamManager::truckProps() const {
    return target ? target->getInChildren<ManagerOnTruck>(true) : nullptr;
}

// The rig's own switcher; a rig laid out without one under it uses the scene's.
VehicleSwitcher* CamManager::switcher() const {
    if (VehicleSwitcher* own = object().getInChildren<VehicleSwitcher>(true)) return own;
    std::vector<VehicleSwitcher*> all = findComponents<VehicleSwitcher>(true);
    return all.empty() ? nullptr : all.front();
}

// The chase camera under the rig; once a view has taken the lens away from the rig (parented to
// the truck or to the world) the one already known stays.
void CamManager::findChaseCamera() {
    if (ChaseCamera* chase = object().getInChildren<ChaseCamera>(true))
        carCamera = chase->self<ChaseCamera>();
}

// A truck's own follow settings win; a truck without them keeps the last ones met.
void CamManager::copyCameraSettings() {
    CameraConfig* config = target ? target->get<CameraConfig>() : nullptr;
    if (!config) return;
    dist = config->distance;
    height = config->height;
    if (carCamera) {
        carCamera->distance = dist;
        carCamera->height = height;
    }
}

void CamManager::setFollowCameras(bool chase, bool orbit) {
    if (carCamera) carCamera->setEnabled(chase);
    if (orbitScript) orbitScript->setEnabled(orbit);
}

void CamManager::showThisObjectAndInView() {
    if (ThisObject) ThisObject->setActive(true);
    ManagerOnTruck* props = truckProps();
    if (props && props->InView) props->InView->setActive(true);
}
