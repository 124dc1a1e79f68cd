// A city's job board on the road: a trigger volume that offers the city's jobs once the truck
// stands still on it with all its wheels inside.
#pragma once
#include "jobs/StopZone.h"

class MissionSelectTrigger : public StopZone {
public:
    int _currentCityIndex = 0; // the city (0 to 3) this board belongs to

    static void describe(ComponentType<MissionSelectTrigger>& t);

protected:
    void onTruckStopped() override;
};
