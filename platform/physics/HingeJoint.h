// A hinge between this object's body and a connected body (or the world when none is named):
// one turning axis through the anchor, optionally limited. The connected side's anchor is taken
// from where the two bodies stand when the joint first forms, and kept from then on.
#pragma once
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/physics/RigidBody.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>

class btHingeConstraint;
class PhysicsWorld;

class HingeJoint : public Component {
public:
    HingeJoint();
    ~HingeJoint() override;

    Ref<RigidBody> connectedBody;
    glm::vec3 anchor{0.0f};           // in this object's space
    glm::vec3 axis{0.0f, 1.0f, 0.0f}; // in this object's space
    bool useLimits = false;
    float minAngle = -90.0f; // degrees
    float maxAngle = 90.0f;
    bool enableCollision = false; // between the two joined bodies

    // Degrees the hinge is turned from where it formed; 0 while it is not formed.
    float angle() const;
    bool formed() const { return inWorld_; }

    static void describe(ComponentType<HingeJoint>& t) {
        t.field("connectedBody", &HingeJoint::connectedBody)
            .field("anchor", &HingeJoint::anchor)
            .field("axis", &HingeJoint::axis)
            .field("useLimits", &HingeJoint::useLimits)
            .field("minAngle", &HingeJoint::minAngle)
            .field("maxAngle", &HingeJoint::maxAngle)
            .field("enableCollision", &HingeJoint::enableCollision);
    }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;

    std::unique_ptr<btHingeConstraint> constraint_;
    Ref<RigidBody> builtA_, builtB_;
    uint64_t builtGenA_ = 0, builtGenB_ = 0;
    bool registered_ = false;
    bool inWorld_ = false;
    // The connected side's frame in the connected object's space, fixed when the joint first forms.
    bool haveConnectedFrame_ = false;
    glm::vec3 connectedAnchor_{0.0f};
    glm::quat connectedBasis_{1.0f, 0.0f, 0.0f, 0.0f};
};
