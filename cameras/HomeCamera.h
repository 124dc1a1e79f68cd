// The vehicle select screen: the camera glides from vehicle to vehicle while the player browses
// with "Previous" and "Next", and "Select" hands the chosen one to the driving camera manager. Once
// a vehicle is chosen, "Select Screen" goes back to browsing.
//
// Scene fields: objects (filled on creation: every vehicle of the scene), activeObject (kept for the
// designer; nothing reads it), activeObjectIdx (the vehicle on show, 0), mainCamera (found on
// creation), selectScreen (true: browsing), cameraOffset (added to the camera's goal, 0,1,0).
#pragma once
#include "platform/Platform.h"

#include <glm/vec3.hpp>
#include <vector>

class CamManager;

class HomeCamera : public Component {
public:
    std::vector<Ref<SceneObject>> objects;
    Ref<SceneObject> activeObject;
    int activeObjectIdx = 0;
    Ref<Camera> mainCamera;
    bool selectScreen = true;
    glm::vec3 cameraOffset{0.0f, 1.0f, 0.0f};

    static void describe(ComponentType<HomeCamera>& t);

protected:
    void onCreate() override;
    void onFrame() override;
    void onGui() override;

private:
    // The vehicle on show, or null when the index names none (no vehicles, or one removed).
    SceneObject* vehicleOnShow() const;
    VehicleController* controllerOnShow() const;
    void next();
    void previous();
    void select();
    void backToSelectScreen();
    CamManager* cameraManager() const;
    ChaseCamera* chaseCamera() const;
    OrbitCamera* orbitCamera() const;
};
