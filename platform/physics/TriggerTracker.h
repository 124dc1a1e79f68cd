// Which colliders are inside which triggers, step to step. Each step the world reports the
// overlaps it confirmed from contact points; the tracker turns them into enter, stay and exit
// events, ordered by collider handle so a replay delivers them in the same order.
#pragma once
#include "platform/Ref.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

class Collider;

struct TriggerEvent {
    enum class Kind { Enter, Stay, Exit };
    Kind kind;
    Ref<Collider> trigger;
    Ref<Collider> other;
};

class TriggerTracker {
public:
    // One confirmed overlap this step; the same pair may be reported more than once.
    void see(const Collider& trigger, const Collider& other);
    // Ends the step: enters, then stays, then exits, appended to out.
    void endStep(std::vector<TriggerEvent>& out);
    // A trigger leaving the world forgets what was inside it, silently.
    void forgetTrigger(const Collider& trigger);
    // A collider leaving the world: the triggers it was inside, which now see it leave.
    std::vector<Ref<Collider>> leave(const Collider& other);
    void clear();

private:
    using Key = std::pair<uint64_t, uint64_t>;
    struct Pair {
        Ref<Collider> trigger, other;
    };
    std::map<Key, Pair> inside_;
    std::vector<std::pair<Key, Pair>> seen_;
};
