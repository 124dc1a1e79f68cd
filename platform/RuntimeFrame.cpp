// The frame loop, routines and host messages. docs/frame_order.md is the reader's version of this.
#include "platform/Input.h"
#include "platform/input/Actions.h"
#include "platform/Log.h"
#include "platform/Runtime.h"

#include <algorithm>
#include <cmath>

namespace routine_detail {
double gameTime() {
    return GameClock::time();
}
double realTime() {
    return GameClock::unscaledTime();
}
uint64_t frameCount() {
    return GameClock::frameCount();
}
} // namespace routine_detail

namespace {
// Game time is a sum of frame times; a wait that should end exactly on a frame must not slip one
// frame because of rounding in that sum.
constexpr double kTimeSlack = 1e-6;
} // namespace

void Runtime::frame(double unscaledDt) {
    if (inFrame_) throw std::logic_error("Runtime::frame called from inside a frame");
    inFrame_ = true;
    struct Leave {
        bool& flag;
        ~Leave() { flag = false; }
    } leave{inFrame_};

    GameClock::beginFrame(unscaledDt);
    Input::beginFrame();
    Actions::beginFrame(unscaledDt);
    deliverHostMessages();                         // 1
    switchScene();                                 // 2
    startPending();                                // 3
    physicsAccumulator_ += GameClock::deltaTime(); // 4
    int steps = 0;
    const double step = GameClock::fixedDeltaTime();
    while (physicsAccumulator_ + 1e-9 >= step && steps < options_.maxPhysicsStepsPerFrame) {
        runPass(&Component::onPhysicsStep, "onPhysicsStep");
        for (size_t i = 0; i < systems_.size(); ++i)
            systems_[i]->physicsStep(static_cast<float>(step));
        physicsAccumulator_ -= step;
        ++steps;
    }
    if (physicsAccumulator_ + 1e-9 >= step)
        physicsAccumulator_ = std::fmod(physicsAccumulator_, step); // catch-up dropped
    runPass(&Component::onFrame, "onFrame");                        // 5
    resumeRoutines();                                               // 6
    runPass(&Component::onLateFrame, "onLateFrame");                // 7
    for (size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->visibilityPass(); // 8
    for (size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->guiBegin(); // 9
    runPass(&Component::onGui, "onGui");
    for (size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->guiEnd();
    removeDue(); // 10
    collectGarbage();
}

void Runtime::refreshPassList() {
    if (!passListDirty_) return;
    passListDirty_ = false;
    std::erase_if(passList_, [](HandleId id) { return !ComponentTable::lookup(id.index, id.generation); });
    for (HandleId id : passAdds_)
        if (ComponentTable::lookup(id.index, id.generation)) passList_.push_back(id);
    passAdds_.clear();
    auto key = [](HandleId id) {
        Component* c = ComponentTable::lookup(id.index, id.generation);
        return std::pair<int, uint64_t>(c->type_->executionOrder, c->order_);
    };
    std::stable_sort(passList_.begin(), passList_.end(),
                     [&](HandleId a, HandleId b) { return key(a) < key(b); });
}

void Runtime::runPass(void (Component::*callback)(), const char* name) {
    refreshPassList();
    // passList_ is a snapshot for the pass: additions wait in passAdds_, removals only empty handles.
    for (size_t i = 0; i < passList_.size(); ++i) {
        HandleId id = passList_[i];
        Component* c = ComponentTable::lookup(id.index, id.generation);
        if (!c || !c->started_ || !c->enabled_ || !c->object_->activeInHierarchy_) continue;
        guarded(*c, name, [&] { (c->*callback)(); });
    }
}

void Runtime::startPending() {
    std::vector<HandleId> pending;
    pending.swap(pendingStart_);
    // Starts keep the execution order too (the city map applies its city before the controller's
    // start places the truck); ties keep the order the components were added in.
    auto orderOf = [](HandleId id) {
        Component* c = ComponentTable::lookup(id.index, id.generation);
        return c ? c->type_->executionOrder : 0;
    };
    // The list is mostly the same from frame to frame (components of inactive objects wait in it,
    // in order), so it is sorted only when something new has upset the order.
    const auto before = [&](HandleId a, HandleId b) { return orderOf(a) < orderOf(b); };
    if (!std::is_sorted(pending.begin(), pending.end(), before)) std::stable_sort(pending.begin(), pending.end(), before);
    std::vector<HandleId> waiting;
    for (HandleId id : pending) {
        Component* c = ComponentTable::lookup(id.index, id.generation);
        if (!c) continue;
        if (!c->created_ || !c->enabled_ || !c->object_->activeInHierarchy_) {
            waiting.push_back(id); // starts once it is active and enabled
            continue;
        }
        c->started_ = true;
        guarded(*c, "onStart", [&] { c->onStart(); });
    }
    // Components added during onStart start next frame, after those still waiting.
    waiting.insert(waiting.end(), pendingStart_.begin(), pendingStart_.end());
    pendingStart_.swap(waiting);
}

// ---------------------------------------------------------------- routines

RoutineId Runtime::startRoutine(Component& owner, TimedRoutine routine) {
    if (!routine) return 0;
    if (owner.removed_ || !owner.object_->activeInHierarchy_) {
        Log::write(owner.type_->name + " on '" + owner.object_->path() +
                   "': a routine cannot start while its object is inactive");
        return 0;
    }
    RoutineEntry& e = routines_.emplace_back();
    e.id = nextRoutineId_++;
    e.owner = owner.id_;
    e.handle = routine.release();
    RoutineId id = e.id;
    resume(e);
    return id;
}

void Runtime::resume(RoutineEntry& e) {
    Component* owner = ComponentTable::lookup(e.owner.index, e.owner.generation);
    if (!owner) {
        e.cancelled = true;
    } else {
        e.running = true;
        guarded(*owner, "routine", [&] {
            e.handle.resume();
            if (auto err = e.handle.promise().error) {
                e.handle.promise().error = nullptr;
                std::rethrow_exception(err);
            }
        });
        e.running = false;
    }
    if (e.handle && (e.cancelled || e.handle.done())) {
        e.handle.destroy();
        e.handle = {};
        e.cancelled = true;
    }
}

void Runtime::stopRoutine(RoutineId id) {
    for (auto& e : routines_)
        if (e.id == id && !e.cancelled) {
            e.cancelled = true;
            if (!e.running && e.handle) {
                e.handle.destroy();
                e.handle = {};
            }
        }
}

void Runtime::stopRoutinesOf(const Component& owner) {
    for (auto& e : routines_)
        if (e.owner == owner.id_ && !e.cancelled) {
            e.cancelled = true;
            if (!e.running && e.handle) {
                e.handle.destroy();
                e.handle = {};
            }
        }
}

size_t Runtime::routineCount() const {
    return static_cast<size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](auto& e) { return !e.cancelled; }));
}

void Runtime::resumeRoutines() {
    using Wait = TimedRoutine::promise_type::Wait;
    const uint64_t frame = GameClock::frameCount();
    // Routines started while resuming are appended and looked at in this same pass; deque keeps
    // references to earlier entries valid while it grows.
    for (size_t i = 0; i < routines_.size(); ++i) {
        RoutineEntry& e = routines_[i];
        if (e.cancelled || e.running || !e.handle) continue;
        auto& p = e.handle.promise();
        bool ready = false;
        switch (p.wait) {
        case Wait::GameTime:
            ready = GameClock::time() + kTimeSlack >= p.wakeTime;
            break;
        case Wait::RealTime:
            ready = GameClock::unscaledTime() + kTimeSlack >= p.wakeTime;
            break;
        case Wait::NextFrame:
            ready = frame > p.frame;
            break;
        case Wait::Until:
            if (frame > p.frame) {
                Component* owner = ComponentTable::lookup(e.owner.index, e.owner.generation);
                if (!owner) break;
                guarded(*owner, "routine condition", [&] { ready = p.predicate(); });
            }
            break;
        case Wait::None:
            ready = true;
            break;
        }
        if (ready) resume(routines_[i]);
    }
    while (!routines_.empty() && routines_.front().cancelled)
        routines_.pop_front();
    if (routines_.size() > 64) {
        size_t dead = static_cast<size_t>(
            std::count_if(routines_.begin(), routines_.end(), [](auto& e) { return e.cancelled; }));
        if (dead * 2 > routines_.size()) std::erase_if(routines_, [](auto& e) { return e.cancelled; });
    }
}

// ---------------------------------------------------------------- host messages

void Runtime::postHostMessage(std::string objectName, std::string operation,
                              std::optional<std::string> argument) {
    std::lock_guard lock(hostMutex_);
    hostMessages_.push_back({std::move(objectName), std::move(operation), std::move(argument)});
}

void Runtime::deliverHostMessages() {
    std::vector<HostMessage> messages;
    {
        std::lock_guard lock(hostMutex_);
        messages.swap(hostMessages_);
    }
    for (auto& m : messages) {
        Ref<SceneObject> target = findByName(m.object);
        if (!target) {
            Log::write("host message for unknown object '" + m.object + "' (" + m.operation + ") dropped");
            continue;
        }
        Value arg = m.argument ? Value(*m.argument) : Value();
        if (callOperation(*target, m.operation, arg, true) > 0) continue;
        const bool exists = std::any_of(target->components_.begin(), target->components_.end(),
                                        [&](const auto& c) { return c->type_->operation(m.operation); });
        if (exists)
            Log::write("host message: '" + m.object + "' operation '" + m.operation +
                       "' is not one the host may call; dropped");
        else
            Log::write("host message: '" + m.object + "' has no operation '" + m.operation + "'");
    }
}
