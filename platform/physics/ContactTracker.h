// Touching pairs of solid colliders, step to step. A contact is reported once, in the step it
// starts; it lasts until the pair has no contact points left at all, so a box resting on the
// ground does not report again each time the solver lifts it by a hair.
#pragma once
#include "platform/Collision.h"
#include "platform/Ref.h"

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

class Collider;

struct ContactStart {
    Ref<Collider> a, b;
    std::vector<ContactPoint> points; // normals point from b towards a
};

class ContactTracker {
public:
    // A point of the pair this step: normalOnB points from b towards a; distance <= 0 touches.
    void see(const Collider& a, const Collider& b, glm::vec3 point, glm::vec3 normalOnB, float distance);
    // Ends the step. A pair not seen ends only if observable(a, b) says the world could have seen
    // it (a body switched to kinematic keeps its contacts until it moves again).
    void endStep(const std::function<bool(const Collider&, const Collider&)>& observable,
                 std::vector<ContactStart>& out);
    void forget(const Collider& c);
    void clear();

private:
    using Key = std::pair<uint64_t, uint64_t>;
    struct Seen {
        Ref<Collider> a, b;
        bool touching = false;
        std::vector<ContactPoint> points;
    };
    struct Active {
        Ref<Collider> a, b;
    };
    std::map<Key, Seen> seen_;
    std::map<Key, Active> active_;
};
