/*
 * Gathers contact points per collider pair during a step and reports a pair when its touch starts.
 * see() fills seen_; endStep() compares that with active_, the pairs already reported, then
 * empties it for the next step.
 */
#include "platform/physics/ContactTracker.h"

#include "platform/physics/Collider.h"

namespace {
// Points this close count as touching: the solver leaves resting bodies a hair apart.
constexpr float kTouchSlop = 0.005f;

// The generation is part of the key, so a new collider that reuses an index does not match the old
// one's pairs.
uint64_t keyOf(const Component& c) {
    HandleId id = c.handleId();
    return (uint64_t{id.index} << 32) | id.generation;
}
} // namespace

void ContactTracker::see(const Collider& a, const Collider& b, glm::vec3 point, glm::vec3 normalOnB,
                         float distance) {
    // The smaller key goes first, so (a, b) and (b, a) share one entry; the stored normal is
    // flipped with the pair.
    const bool swap = keyOf(b) < keyOf(a);
    const Collider& first = swap ? b : a;
    const Collider& second = swap ? a : b;
    Key key{keyOf(first), keyOf(second)};
    Seen& s = seen_[key];
    if (!s.a) {
        s.a = first.self<Collider>();
        s.b = second.self<Collider>();
    }
    // A point further off still leaves its entry in seen_, which keeps an active contact alive but
    // cannot start one.
    if (distance <= kTouchSlop) {
        s.touching = true;
        s.points.push_back({point, swap ? -normalOnB : normalOnB});
    }
}

void ContactTracker::endStep(const std::function<bool(const Collider&, const Collider&)>& observable,
                             std::vector<ContactStart>& out) {
    for (auto& [key, s] : seen_) {
        if (active_.count(key) || !s.touching) continue;
        out.push_back({s.a, s.b, std::move(s.points)});
        active_.emplace(key, Active{s.a, s.b});
    }
    for (auto it = active_.begin(); it != active_.end();) {
        if (seen_.count(it->first)) {
            ++it;
            continue;
        }
        const Collider* a = it->second.a.get();
        const Collider* b = it->second.b.get();
        // A pair with a collider gone ends at once, since observable needs both.
        if (!a || !b || observable(*a, *b))
            it = active_.erase(it);
        else
            ++it;
    }
    seen_.clear();
}

void ContactTracker::forget(const Collider& c) {
    const uint64_t k = keyOf(c);
    std::erase_if(active_, [k](const auto& e) { return e.first.first == k || e.first.second == k; });
    std::erase_if(seen_, [k](const auto& e) { return e.first.first == k || e.first.second == k; });
}

void ContactTracker::clear() {
    active_.clear();
    seen_.clear();
}
