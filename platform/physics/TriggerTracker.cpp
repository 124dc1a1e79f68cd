/*
 * Gathers the overlaps reported during a step and compares them with the set kept from the step
 * before to produce events. Reports only pile up in seen_ until endStep sorts them into a map,
 * which becomes inside_ for the next comparison. Removing a collider or trigger has to clear its
 * pairs from both containers, or a later endStep would still report them.
 */
#include "platform/physics/TriggerTracker.h"

#include "platform/physics/Collider.h"

#include <algorithm>

namespace {
// Index in the high half, generation in the low: index 3, generation 2 gives 0x0000000300000002,
// so handles sharing an index but not a generation stay distinct.
uint64_t keyOf(const Component& c) {
    HandleId id = c.handleId();
    return (uint64_t{id.index} << 32) | id.generation;
}
} // namespace

void TriggerTracker::see(const Collider& trigger, const Collider& other) {
    seen_.push_back({{keyOf(trigger), keyOf(other)}, {trigger.self<Collider>(), other.self<Collider>()}});
}

void TriggerTracker::endStep(std::vector<TriggerEvent>& out) {
    std::map<Key, Pair> now;
    // A pair reported twice counts once, as emplace keeps the first entry for a key.
    for (auto& [key, pair] : seen_)
        now.emplace(key, pair);
    seen_.clear();
    for (auto& [key, pair] : now)
        if (!inside_.count(key)) out.push_back({TriggerEvent::Kind::Enter, pair.trigger, pair.other});
    for (auto& [key, pair] : now)
        if (inside_.count(key)) out.push_back({TriggerEvent::Kind::Stay, pair.trigger, pair.other});
    for (auto& [key, pair] : inside_)
        if (!now.count(key)) out.push_back({TriggerEvent::Kind::Exit, pair.trigger, pair.other});
    inside_ = std::move(now);
}

void TriggerTracker::forgetTrigger(const Collider& trigger) {
    const uint64_t k = keyOf(trigger);
    std::erase_if(inside_, [k](const auto& entry) { return entry.first.first == k; });
    std::erase_if(seen_, [k](const auto& entry) { return entry.first.first == k; });
}

// Pairs erased here raise no Exit in endStep, so the returned list is the only notice of them.
// Pairs only in seen_ are dropped unreturned, since no Enter was sent for them.
std::vector<Ref<Collider>> TriggerTracker::leave(const Collider& other) {
    const uint64_t k = keyOf(other);
    std::vector<Ref<Collider>> triggers;
    for (auto it = inside_.begin(); it != inside_.end();) {
        if (it->first.second == k) {
            triggers.push_back(it->second.trigger);
            it = inside_.erase(it);
        } else {
            ++it;
        }
    }
    std::erase_if(seen_, [k](const auto& entry) { return entry.first.second == k; });
    return triggers;
}

void TriggerTracker::clear() {
    inside_.clear();
    seen_.clear();
}
