// The base of every game component and runtime role placed on a scene object. The frame loop
// calls the overridden callbacks; docs/frame_order.md gives the order and who gets what.
#pragma once
#include "platform/Collision.h"
#include "platform/Ref.h"
#include "platform/TimedRoutine.h"

#include <functional>
#include <string>

class SceneObject;
struct ComponentTypeInfo;
class Runtime;

class Component {
public:
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    HandleId handleId() const { return id_; }
    template <class T> Ref<T> self() const { return Ref<T>(static_cast<const T*>(this)); }
    SceneObject& object() const { return *object_; }
    Ref<SceneObject> objectRef() const;
    const ComponentTypeInfo& type() const { return *type_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }

    // Components on the same object, or below it.
    template <class T> T* get() const;
    template <class T> Ref<T> getRef() const { return Ref<T>(get<T>()); }
    template <class T> T* getInChildren(bool includeInactive = false) const;

    // Runs the routine at once up to its first wait; this component owns it from then on.
    RoutineId startRoutine(TimedRoutine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();
    // A delayed call: fn runs after s seconds of game time, unless this component goes first.
    RoutineId invokeAfter(double s, std::function<void()> fn);

protected:
    Component() = default;

    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onStart() {}
    // The four per-frame callbacks: the runtime walks only components whose type overrides them. Their
    // own bodies here tell the runtime the type does not (see Runtime::runPass), so an override must not
    // call them.
    virtual void onPhysicsStep();
    virtual void onTriggerEnter(SceneObject& /*other*/) {}
    virtual void onTriggerStay(SceneObject& /*other*/) {}
    virtual void onTriggerExit(SceneObject& /*other*/) {}
    virtual void onCollision(const Collision& /*collision*/) {}
    virtual void onFrame();
    virtual void onLateFrame();
    virtual void onVisible() {}
    virtual void onInvisible() {}
    virtual void onChildrenChanged() {}
    virtual void onGui();
    virtual void onDestroy() {}

private:
    friend class Runtime;
    friend class SceneObject;
    HandleId id_;
    SceneObject* object_ = nullptr;
    const ComponentTypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool enabledCalled_ = false; // onEnable delivered and not yet matched by onDisable
    bool started_ = false;
    bool removed_ = false;
    bool startQueued_ = false; // waits in the start queue
    bool inPasses_ = false;    // has live entries in the frame's pass lists
    uint32_t passGen_ = 0;     // entries of an earlier generation are stale
    uint64_t order_ = 0;
};

#include "platform/RefImpl.h"
