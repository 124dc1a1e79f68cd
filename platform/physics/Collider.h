// The shape of an object for the physics world. Solid colliders under a body become part of its
// compound; a solid collider with no body above it is static. Triggers report what enters, stays
// in and leaves them; sensors (wheel colliders) are seen by triggers and by nothing else.
#pragma once
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"

#include <glm/vec3.hpp>
#include <memory>

class btCollisionShape;
class btCollisionObject;
class RigidBody;
class PhysicsWorld;

enum class ColliderRole { Solid, Trigger, Sensor };

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool isTrigger = false;
    // Seen by triggers and by nothing else: a figure that walks through volumes without knocking
    // into anything (a passenger walking into the coach), as a wheel's sphere is.
    bool isSensor = false;
    glm::vec3 center{0.0f}; // offset of the shape in the object's own space
    float friction = 0.5f;
    float bounciness = 0.0f;

    virtual ColliderRole role() const {
        return isTrigger ? ColliderRole::Trigger : isSensor ? ColliderRole::Sensor : ColliderRole::Solid;
    }
    // The body this collider is part of (empty for static colliders, triggers and sensors).
    Ref<RigidBody> attachedBody() const { return owner_; }
    // In the physics world (active and enabled, and taken in).
    bool registered() const { return registered_; }
    // Rebuilds the shape after its size or centre was changed in code.
    void Refresh();

    // Fields every collider type shares; called from each type's describe.
    template <class T> static void describeCommon(ComponentType<T>& t) {
        t.field("isTrigger", &T::isTrigger)
            .field("isSensor", &T::isSensor)
            .field("center", &T::center)
            .field("friction", &T::friction)
            .field("bounciness", &T::bounciness)
            .op("Refresh", &T::Refresh);
    }

protected:
    // A fresh shape from the current fields, centred on the shape's own origin.
    virtual std::shared_ptr<btCollisionShape> makeShape(bool partOfBody) const = 0;

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;

    std::shared_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> standalone_; // static, trigger or sensor objects of their own
    Ref<RigidBody> owner_;                          // the body whose compound this is part of
    Ref<RigidBody> carrier_; // the nearest body above, whatever the role: what it moves with
    bool registered_ = false;
    bool inWorld_ = false;
    bool shapeDirty_ = true;
    bool shapeForBody_ = false;
    uint64_t seenPose_ = ~uint64_t{0};
};
