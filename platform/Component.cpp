/*
 * Ties a component to the current runtime. The per-frame bodies here each set one bit in the
 * shared type info, so type_ must be set before they run. Enabling and routines are handed to
 * Runtime::current().
 */
#include "platform/Component.h"

#include "platform/Runtime.h"

Component::~Component() = default;

void Component::onPhysicsStep() {
    type_->passesNotOverridden |= passBit(FramePass::PhysicsStep);
}
void Component::onFrame() {
    type_->passesNotOverridden |= passBit(FramePass::Frame);
}
void Component::onLateFrame() {
    type_->passesNotOverridden |= passBit(FramePass::LateFrame);
}
void Component::onGui() {
    type_->passesNotOverridden |= passBit(FramePass::Gui);
}

Ref<SceneObject> Component::objectRef() const {
    return object_ ? object_->self() : Ref<SceneObject>();
}

void Component::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // With no id yet, or once removed, only the flag changes and the runtime hears nothing.
    if (id_ && !removed_) Runtime::current().componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return !removed_ && enabled_ && object_ && object_->activeInHierarchy();
}

RoutineId Component::startRoutine(TimedRoutine routine) {
    return Runtime::current().startRoutine(*this, std::move(routine));
}
void Component::stopRoutine(RoutineId id) {
    Runtime::current().stopRoutine(id);
}
void Component::stopAllRoutines() {
    Runtime::current().stopRoutinesOf(*this);
}

namespace {
// Both parameters are taken by value, so the coroutine itself keeps fn alive during the wait.
TimedRoutine delayedCall(double s, std::function<void()> fn) {
    co_await seconds(s);
    fn();
}
} // namespace

RoutineId Component::invokeAfter(double s, std::function<void()> fn) {
    return startRoutine(delayedCall(s, std::move(fn)));
}
