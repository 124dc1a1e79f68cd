// Decides which view of the player's truck is live in the drive: the view cycle (chase, in-cab,
// cockpit, wheel, orbit), the start city's flyover when the drive is entered from the menus, the
// hand-over to the player without one, and the passenger-boarding view.
#pragma once
#include "platform/Platform.h"
#include "platform/camera/ChaseCamera.h"
#include "platform/camera/OrbitCamera.h"

class CockpitCamera;
class ManagerOnTruck;
class PlayManager;
class VehicleSwitcher;
class WheelCamera;

class CamManager : public Component {
public:
    Ref<ChaseCamera> carCamera;
    Ref<OrbitCamera> orbitScript;
    Ref<CockpitCamera> cockpitCamera;
    Ref<WheelCamera> wheelCamera;
    bool useOrbitCamera = false;
    bool useFixedCamera = false;
    Ref<SceneObject> ThisObject;
    float dist = 25.0f;
    float height = 5.0f;
    int cameraChangeCount = 0;
    Ref<SceneObject> target;
    bool selectScreen = false;
    bool PreviewOn = true;

    void ChangeCamera();
    void StartShow();
    void PassangerCamera();
    TimedRoutine GetDiffView();
    TimedRoutine ONStartCheckPlayerEninge();

    static void describe(ComponentType<CamManager>& t);

protected:
    void onStart() override;
    void onLateFrame() override;

private:
    // The object the chase camera sits on: the lens every view places.
    SceneObject* lens() const;
    void setFieldOfView(float degrees);
    void placeLens(const Ref<SceneObject>& viewpoint);
    void parentLensTo(const Ref<SceneObject>& parent);
    void fade(const Ref<TweenAnimation>& tween);
    ManagerOnTruck* truckProps() const;
    VehicleSwitcher* switcher() const;
    void findChaseCamera();
    void copyCameraSettings();
    void setFollowCameras(bool chase, bool orbit);
    void showThisObjectAndInView();
    // Applies the view of the count; false when it is not available and the change runs again.
    bool applyView(int count);
};
