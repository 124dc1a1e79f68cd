// Hands the player's input to one vehicle of a list: the selected one gets control, the others
// lose it, and the rig's chase camera (when linked) follows the selected one. The camera manager
// switches it off while a show runs, so the switch key does nothing then; Select by name works
// whether it is enabled or not.
//
// Scene fields: vehicles (list of VehicleController), selected (index, 0), chaseCamera (optional),
// switchKey (a key that selects the next vehicle while enabled; empty for none).
#pragma once
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"

#include <string>
#include <vector>

class ChaseCamera;
class VehicleController;

class VehicleSwitcher : public Component {
public:
    std::vector<Ref<VehicleController>> vehicles;
    int selected = 0;
    Ref<ChaseCamera> chaseCamera;
    std::string switchKey;

    // An index outside the list (or an entry whose vehicle is gone) is logged and changes nothing.
    void Select(int index);
    void Next();
    VehicleController* current() const;

    static void describe(ComponentType<VehicleSwitcher>& t);

protected:
    void onFrame() override;
};
