// The showroom's rating display: three bars of segments (speed, pickup, handling) lit for the
// selected truck. The scene's buttons call CurTruck after a change of truck; the bars do not follow
// the selection on their own.
//
// Scene fields: speed, pickup, handling (the bars' segments, in lighting order), SpeedL, PickupL,
// HandlingL (lit counts; kept for trucks without a rating), truck (the truck shown).
#pragma once
#include "platform/Platform.h"

#include <vector>

class TruckConfig : public Component {
public:
    std::vector<Ref<SceneObject>> speed, pickup, handling;
    int SpeedL = 0, PickupL = 0, HandlingL = 0;
    int truck = 0;

    // Takes the selected truck into `truck` and its ratings into the counts, then redraws.
    void CurTruck();
    // Redraws the bars from the three counts.
    void TruckFeatures();

    static void describe(ComponentType<TruckConfig>& t);

protected:
    void onStart() override;
    void onFrame() override;
};
