// A stretch of road where computer-driven cars slow to a speed: a car keeps to it while it is
// inside the zone's box and lets it go when it leaves. The game's brake zones derive from it.
#pragma once
#include "platform/Component.h"

#include <algorithm>
#include <vector>

class BrakeZoneMarker : public Component {
public:
    // km/h the cars keep to inside the zone.
    virtual float zoneSpeedKmh() const = 0;

    // The zones in play now: enabled, on active objects.
    static const std::vector<BrakeZoneMarker*>& active() { return active_; }

protected:
    void onEnable() override { active_.push_back(this); }
    void onDisable() override {
        active_.erase(std::remove(active_.begin(), active_.end(), this), active_.end());
    }

private:
    static inline std::vector<BrakeZoneMarker*> active_;
};
