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
        runPass(FramePass::PhysicsStep, &Component::onPhysicsStep, "onPhysicsStep");
        for (size_t i = 0; i < systems_.size(); ++i)
            systems_[i]->physicsStep(static_cast<float>(step));
        physicsAccumulator_ -= step;
        ++steps;
    }
    if (physicsAccumulator_ + 1e-9 >= step)
        physicsAccumulator_ = std::fmod(physicsAccumulator_, step); // catch-up dropped
    runPass(FramePass::Frame, &Component::onFrame, "onFrame"); // 5
    resumeRoutines();                                               // 6
    runPass(FramePass::LateFrame, &Component::onLateFrame, "onLateFrame"); // 7
    for (size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->visibilityPass(); // 8
    for (size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->guiBegin(); // 9
    runPass(FramePass::Gui, &Component::onGui, "onGui");
    for (size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->guiEnd();
    removeDue(); // 10
    collectGarbage();
}

// The pass lists hold started components that are active and enabled (or were, until the list is next
// tidied), sorted by execution order and then scene order, so a pass touches only what it calls. The
// walk still checks each one, because a callback earlier in the pass may disable or remove it.

namespace {
template <class E> bool sortsBefore(const E& a, const E& b) {
    return a.order != b.order ? a.order < b.order : a.seq < b.seq;
}
} // namespace

void Runtime::refreshPass(PassList& list) {
    if (list.stale) {
        list.stale = false;
        const uint8_t bit = passBit(static_cast<FramePass>(&list - passes_.data()));
        std::erase_if(list.entries, [bit](const PassEntry& e) {
            Component* c = ComponentTable::lookup(e.id.index, e.id.generation);
            return !c || e.gen != c->passGen_ || (c->type_->passesNotOverridden & bit);
        });
    }
    if (list.adds.empty()) return;
    std::sort(list.adds.begin(), list.adds.end(), sortsBefore<PassEntry>);
    // Merges from the back, in place: a steady frame asks the allocator for nothing.
    auto& v = list.entries;
    size_t i = v.size(), j = list.adds.size();
    v.resize(i + j);
    for (size_t k = v.size(); j > 0;) {
        if (i > 0 && sortsBefore(list.adds[j - 1], v[i - 1]))
            v[--k] = v[--i];
        else
            v[--k] = list.adds[--j];
    }
    list.adds.clear();
}

void Runtime::joinPasses(Component& c) {
    if (c.inPasses_) return;
    c.inPasses_ = true;
    const PassEntry e{c.type_->executionOrder, c.order_, c.id_, c.passGen_};
    for (size_t p = 0; p < passes_.size(); ++p) {
        if (c.type_->passesNotOverridden & passBit(static_cast<FramePass>(p))) continue;
        PassList& list = passes_[p];
        if (&list == walking_) {
            // Enabled during this very pass: it still gets the callback if its place is ahead.
            auto pos = std::upper_bound(list.entries.begin(), list.entries.end(), e, sortsBefore<PassEntry>);
            if (static_cast<size_t>(pos - list.entries.begin()) > cursor_) {
                list.entries.insert(pos, e);
                continue;
            }
        }
        list.adds.push_back(e);
    }
}

void Runtime::leavePasses(Component& c) {
    if (!c.inPasses_) return;
    c.inPasses_ = false;
    ++c.passGen_;
    for (PassList& list : passes_)
        list.stale = true;
}

void Runtime::queueStart(Component& c) {
    if (c.startQueued_ || c.started_) return;
    c.startQueued_ = true;
    startQueue_.push_back({c.type_->executionOrder, c.order_, c.id_, c.passGen_});
}

void Runtime::runPass(FramePass pass, void (Component::*callback)(), const char* name) {
    PassList& list = passes_[static_cast<size_t>(pass)];
    refreshPass(list);
    const uint8_t bit = passBit(pass);
    // Additions wait in `adds` (or are placed ahead of the cursor); removals only empty handles.
    walking_ = &list;
    for (cursor_ = 0; cursor_ < list.entries.size(); ++cursor_) {
        const PassEntry e = list.entries[cursor_];
        Component* c = ComponentTable::lookup(e.id.index, e.id.generation);
        if (!c || e.gen != c->passGen_ || !c->started_ || !c->enabled_ || !c->object_->activeInHierarchy_)
            continue;
        if (c->type_->passesNotOverridden & bit) {
            list.stale = true;
            continue;
        }
        guarded(*c, name, [&] { (c->*callback)(); });
        if (c->type_->passesNotOverridden & bit) list.stale = true;
    }
    walking_ = nullptr;
}

void Runtime::startPending() {
    if (startQueue_.empty()) return;
    // Components enabled during onStart queue afresh and start next frame.
    starting_.swap(startQueue_);
    // Starts keep the execution order too (the city map applies its city before the controller's
    // start places the truck); ties keep scene order.
    std::sort(starting_.begin(), starting_.end(), sortsBefore<PassEntry>);
    for (const PassEntry& e : starting_) {
        Component* c = ComponentTable::lookup(e.id.index, e.id.generation);
        if (!c) continue;
        c->startQueued_ = false;
        // One disabled or deactivated since it queued comes back when it is enabled again.
        if (c->started_ || c->removed_ || !c->created_ || !c->enabled_ || !c->object_->activeInHierarchy_)
            continue;
        c->started_ = true;
        guarded(*c, "onStart", [&] { c->onStart(); });
        if (!c->removed_ && c->enabledCalled_) joinPasses(*c);
    }
    starting_.clear();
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
