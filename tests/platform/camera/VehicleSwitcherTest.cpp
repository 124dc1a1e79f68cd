// The vehicle switcher: control goes to the selected vehicle alone and the chase camera follows it.
#include "tests/platform/core/RuntimeFixture.h"

#include "platform/camera/ChaseCamera.h"
#include "platform/camera/VehicleSwitcher.h"
#include "platform/vehicle/VehicleController.h"

namespace {
// The fixture puts the switcher and the chase camera on one rig object and lists three vehicles:
// Truck at 0, Bus at 1, Van at 2. The tests select by operation name, by direct call or by key.
// They then read the outcome from the vehicles' control flags and from the chase camera's target.
class VehicleSwitcherTest : public RuntimeTest {
public:
    void SetUp() override {
        RuntimeTest::SetUp();
        Ref<SceneObject> rig = rt_->createObject("Rig");
        chase = &rig->add<ChaseCamera>();
        switcher = &rig->add<VehicleSwitcher>();
        switcher->chaseCamera = chase->self<ChaseCamera>();
        switcher->switchKey = "v";
        for (const char* name : {"Truck", "Bus", "Van"})
            switcher->vehicles.push_back(
                rt_->createObject(name)->add<VehicleController>().self<VehicleController>());
    }
    // One flag per vehicle in list order, so comparing the whole list also shows that the others
    // have lost control.
    std::vector<bool> control() const {
        std::vector<bool> out;
        for (auto& v : switcher->vehicles)
            out.push_back(v->canControl);
        return out;
    }
    ChaseCamera* chase = nullptr;
    VehicleSwitcher* switcher = nullptr;
};
} // namespace

TEST_F(VehicleSwitcherTest, TheSelectedVehicleAloneTakesControl) {
    // Going through the operation name also tests that Select is registered and takes an integer
    // value.
    rt_->callOperation(switcher->object(), "Select", Value(1));
    EXPECT_EQ(control(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(chase->target->name(), "Bus");

    switcher->Select(7); // not in the list: nothing changes
    EXPECT_EQ(switcher->selected, 1);
    EXPECT_EQ(control(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(Log::count("VehicleSwitcher on 'Rig': no vehicle at 7 of 3"), 1u);
}

TEST_F(VehicleSwitcherTest, SwitchKeyCyclesOnlyWhileEnabled) {
    // Index 2 is the last of three, so the next step has to wrap to 0.
    switcher->Select(2);
    Input::press("v");
    // The second frame shows that one press counts once: another step would end at 1.
    frames(2);
    EXPECT_EQ(switcher->selected, 0); // wrapped round
    EXPECT_EQ(chase->target->name(), "Truck");

    switcher->setEnabled(false); // as during the start show
    Input::press("v");
    frames(2);
    // Had the press been heard, the selection would have moved from 0 to 1.
    EXPECT_EQ(switcher->selected, 0);
}
