// A simulated body on a scene object: its colliders (on the object and below it, down to the next
// body) form one compound shape. The physics world keeps the object's pose and the body's in step.
#pragma once
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

class btRigidBody;
class btCompoundShape;
class btCollisionShape;
class btDefaultMotionState;
class Collider;
class PhysicsWorld;

class RigidBody : public Component {
public:
    RigidBody();
    ~RigidBody() override;

    float mass = 1.0f;        // kg
    bool isKinematic = false; // moved only by code; forces and contacts leave it where it is
    bool useGravity = true;
    float drag = 0.0f; // per second: velocity falls by e^-drag each second
    float angularDrag = 0.05f;
    glm::vec3 centerOfMass{0.0f}; // in the object's own space
    bool freezePositionX = false, freezePositionY = false, freezePositionZ = false;
    bool freezeRotationX = false, freezeRotationY = false, freezeRotationZ = false;

    // Kinematic switching keeps the place and reports nothing to triggers.
    void setKinematic(bool kinematic);
    bool kinematic() const { return isKinematic; }
    void SetKinematic(bool kinematic) { setKinematic(kinematic); }

    // Freezing a position axis stops motion along it at once; rotation is left as it is.
    void freezePosition(bool x, bool y, bool z);
    void FreezePosition() { freezePosition(true, true, true); }
    void ClearConstraints();
    bool positionFrozen() const { return freezePositionX && freezePositionY && freezePositionZ; }

    glm::vec3 velocity() const;
    void setVelocity(glm::vec3 v);
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(glm::vec3 w);
    // Speed along the object's forward axis (m/s), negative when rolling backwards.
    float forwardSpeed() const;
    void addForce(glm::vec3 force);
    void addForceAtPosition(glm::vec3 force, glm::vec3 worldPoint);
    void addTorque(glm::vec3 torque);
    void setCenterOfMass(glm::vec3 local);
    bool sleeping() const;
    void WakeUp();

    // Where the body is now, for code that must not wait for the pose write-back.
    glm::vec3 worldCenterOfMass() const;

    // For the vehicle code: the Bullet body, present from creation to removal.
    btRigidBody* bulletBody() const { return body_.get(); }
    // True while the body takes part in the simulation.
    bool simulated() const { return inWorld_; }
    // Changes whenever the body's frame moves relative to its object (centre of mass) or its
    // shape is rebuilt; wheel rigs and joints rebuild when it changes.
    uint64_t frameGeneration() const { return frameGeneration_; }

    static void describe(ComponentType<RigidBody>& t) {
        t.field("mass", &RigidBody::mass)
            .field("isKinematic", &RigidBody::isKinematic)
            .field("useGravity", &RigidBody::useGravity)
            .field("drag", &RigidBody::drag)
            .field("angularDrag", &RigidBody::angularDrag)
            .field("centerOfMass", &RigidBody::centerOfMass)
            .field("freezePositionX", &RigidBody::freezePositionX)
            .field("freezePositionY", &RigidBody::freezePositionY)
            .field("freezePositionZ", &RigidBody::freezePositionZ)
            .field("freezeRotationX", &RigidBody::freezeRotationX)
            .field("freezeRotationY", &RigidBody::freezeRotationY)
            .field("freezeRotationZ", &RigidBody::freezeRotationZ)
            .op("SetKinematic", &RigidBody::SetKinematic)
            .op("FreezePosition", &RigidBody::FreezePosition)
            .op("ClearConstraints", &RigidBody::ClearConstraints)
            .op("WakeUp", &RigidBody::WakeUp);
    }

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class PhysicsWorld;

    // What the Bullet body was last given, so field writes from data or scripts are noticed.
    struct Applied {
        float mass = -1.0f, drag = -1.0f, angularDrag = -1.0f;
        bool kinematic = false, gravity = true;
        glm::bvec3 freezePosition{false}, freezeRotation{false};
        glm::vec3 centerOfMass{0.0f};
    };

    std::unique_ptr<btDefaultMotionState> motion_;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btCollisionShape> placeholder_;
    std::unique_ptr<btRigidBody> body_;
    std::vector<Ref<Collider>> children_;                        // compound child order
    std::vector<std::shared_ptr<btCollisionShape>> childShapes_; // kept alive while the compound uses them
    Applied applied_;
    bool registered_ = false;
    bool inWorld_ = false;
    bool shapeDirty_ = true;
    int depth_ = 0;
    uint64_t seenPose_ = ~uint64_t{0};
    uint64_t frameGeneration_ = 1;
    glm::vec3 preStepVelocity_{0.0f};
};
