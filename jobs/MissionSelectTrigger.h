// A city's job board on the road: a trigger volume that offers the city's jobs once the truck
// stands still on it with all its wheels inside.
#pragma once
#include "platform/Platform.h"

class MissionSelectTrigger : public Component {
public:
    int _currentCityIndex = 0; // the city (0 to 3) this board belongs to
    bool StopBus = false;      // more than three wheels inside
    int WheelCount = 0;        // wheel bodies inside

    static void describe(ComponentType<MissionSelectTrigger>& t);

protected:
    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onTriggerEnter(SceneObject& other) override;
    void onTriggerExit(SceneObject& other) override;
    void onTriggerStay(SceneObject& other) override;

private:
    void offerJobs();
};
