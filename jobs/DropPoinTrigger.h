// The trigger volume of a drop-point marker: it counts the truck's wheels inside and, once the
// truck stands still in it (in cargo mode still pulling its trailer), hands the job to the
// completion manager, freezes the truck and removes itself and its minimap entry.
#pragma once
#include "jobs/StopZone.h"
#include "platform/minimap/MapItem.h"

class DropPoinTrigger : public StopZone {
public:
    Ref<MapItem> instance; // the marker's minimap entry

    // Lets the passengers off the coach.
    void DropPassangerCall();

    static void describe(ComponentType<DropPoinTrigger>& t);

protected:
    void onTruckStopped() override;

private:
    void arrive(bool coach);

    bool arrived_ = false; // the volume goes at the end of the frame; one arrival pays once
};
