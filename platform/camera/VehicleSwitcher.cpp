/*
 * Keeps the selected index, the vehicles' canControl flags and the chase camera's target in step
 * by changing them together in Select. Next and the switch key go through it too, so its checks
 * cover them. Writing the selected field alone moves neither control nor the camera.
 */
#include "platform/camera/VehicleSwitcher.h"

#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/camera/ChaseCamera.h"
#include "platform/vehicle/VehicleController.h"

REGISTER_COMPONENT(VehicleSwitcher);

void VehicleSwitcher::describe(ComponentType<VehicleSwitcher>& t) {
    t.field("vehicles", &VehicleSwitcher::vehicles)
        .field("selected", &VehicleSwitcher::selected)
        .field("chaseCamera", &VehicleSwitcher::chaseCamera)
        .field("switchKey", &VehicleSwitcher::switchKey)
        .op("Select", &VehicleSwitcher::Select)
        .op("Next", &VehicleSwitcher::Next);
}

VehicleController* VehicleSwitcher::current() const {
    if (selected < 0 || selected >= static_cast<int>(vehicles.size())) return nullptr;
    return vehicles[static_cast<size_t>(selected)].get();
}

void VehicleSwitcher::Select(int index) {
    // Checked before anything is written, so a refused call leaves the previous vehicle in
    // control.
    if (index < 0 || index >= static_cast<int>(vehicles.size()) || !vehicles[static_cast<size_t>(index)]) {
        Log::write("VehicleSwitcher on '" + object().path() + "': no vehicle at " + std::to_string(index) +
                   " of " + std::to_string(vehicles.size()));
        return;
    }
    selected = index;
    for (size_t i = 0; i < vehicles.size(); ++i)
        if (VehicleController* v = vehicles[i].get()) v->canControl = static_cast<int>(i) == index;
    // The chase camera notices the new target in its own late frame and takes over that vehicle's
    // CameraConfig there.
    if (ChaseCamera* chase = chaseCamera.get())
        chase->target = vehicles[static_cast<size_t>(index)]->objectRef();
}

void VehicleSwitcher::Next() {
    // Also keeps the modulo below from dividing by zero.
    if (vehicles.empty()) return;
    // Wraps round: with three vehicles, 2 leads to 0.
    Select((selected + 1) % static_cast<int>(vehicles.size()));
}

void VehicleSwitcher::onFrame() {
    if (!switchKey.empty() && Input::keyDown(switchKey)) Next();
}
