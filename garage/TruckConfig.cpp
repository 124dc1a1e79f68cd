#include "garage/TruckConfig.h"

#include "core/PlayManager.h"

#include <algorithm>
#include <array>

REGISTER_COMPONENT(TruckConfig);

namespace {

struct TruckRating {
    int speed, pickup, handling;
};

// Trucks beyond this table keep the counts the scene gave them.
constexpr std::array<TruckRating, 4> kRatings{{
    {2, 5, 3},
    {3, 4, 3},
    {4, 3, 4},
    {5, 4, 5},
}};

void lightFirst(const std::vector<Ref<SceneObject>>& bar, int count) {
    const size_t lit = std::min(bar.size(), static_cast<size_t>(std::max(count, 0)));
    for (size_t i = 0; i < lit; ++i)
        if (bar[i]) bar[i]->setActive(true);
}

} // namespace

void TruckConfig::describe(ComponentType<TruckConfig>& t) {
    t.field("speed", &TruckConfig::speed)
        .field("pickup", &TruckConfig::pickup)
        .field("handling", &TruckConfig::handling)
        .field("SpeedL", &TruckConfig::SpeedL)
        .field("PickupL", &TruckConfig::PickupL)
        .field("HandlingL", &TruckConfig::HandlingL)
        .field("truck", &TruckConfig::truck)
        .op("CurTruck", &TruckConfig::CurTruck)
        .op("TruckFeatures", &TruckConfig::TruckFeatures)
        // After the central controller, so the first drawing shows the stored selection.
        .order(10);
}

void TruckConfig::onStart() {
    truck = PlayManager::instance->CurrentTruck;
    CurTruck();
}

void TruckConfig::onFrame() {
    truck = PlayManager::instance->CurrentTruck;
}

void TruckConfig::CurTruck() {
    // The controls that redraw the bars also change the selection in the same click, before this
    // frame's copy of it; reading it here keeps the bars from showing the truck before.
    if (PlayManager::instance) truck = PlayManager::instance->CurrentTruck;
    if (truck >= 0 && static_cast<size_t>(truck) < kRatings.size()) {
        const TruckRating& r = kRatings[static_cast<size_t>(truck)];
        SpeedL = r.speed;
        PickupL = r.pickup;
        HandlingL = r.handling;
    }
    TruckFeatures();
}

void TruckConfig::TruckFeatures() {
    for (const auto* bar : {&speed, &pickup, &handling})
        for (const Ref<SceneObject>& segment : *bar)
            if (segment) segment->setActive(false);
    lightFirst(speed, SpeedL);
    lightFirst(pickup, PickupL);
    lightFirst(handling, HandlingL);
}
