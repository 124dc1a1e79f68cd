// The Bullet world of the running scene, stepped by the frame loop's fixed step. It keeps the
// bodies, colliders and joints of active objects in the simulation, mirrors poses both ways,
// and turns what happened during a step into trigger and collision callbacks after it.
//
// Order of one step: structure changes (bodies, compounds, joints) are applied; poses written by
// code move their bodies; Bullet steps; dynamic bodies write their poses back to their objects;
// trigger and contact events are built from the contact manifolds and delivered through the
// runtime, each target re-checked first. Nothing calls game code while Bullet is working.
#pragma once
#include "platform/Runtime.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsTuning.h"
#include "platform/physics/TriggerTracker.h"

#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <vector>

class btActionInterface;
class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;
class Collider;
class HingeJoint;
class RigidBody;

struct RayHit {
    Ref<Collider> collider;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

class PhysicsWorld : public RuntimeSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The runtime's physics world, added on first use. The front ends call it right after
    // creating the runtime so the world exists before any scene loads.
    static PhysicsWorld& install(Runtime& runtime);
    // The current runtime's world, or null if none was installed yet.
    static PhysicsWorld* find();

    void physicsStep(float dt) override;
    void sceneUnloading() override;
    void sceneLoaded() override;

    glm::vec3 gravity() const { return gravity_; }
    void setGravity(glm::vec3 g);

    // Closest solid collider along a ray (triggers and wheel sensors are not hit). Colliders
    // enabled and poses written since the last step count already.
    std::optional<RayHit> raycast(glm::vec3 from, glm::vec3 direction, float maxDistance);

    // Counters since the world was made, for tests and the benchmark.
    uint64_t contactStartsTotal() const { return contactStartsTotal_; }
    uint64_t stepsTotal() const { return stepsTotal_; }

    // ---- for the physics and vehicle components ----
    void bodyEnabled(RigidBody& body);
    void bodyDisabled(RigidBody& body);
    void bodyDestroyed(RigidBody& body);
    void bodySettingsChanged(RigidBody& body); // kinematic flag, constraints, centre of mass
    void colliderEnabled(Collider& collider);
    void colliderDisabled(Collider& collider);
    void colliderChanged(Collider& collider);
    void jointEnabled(HingeJoint& joint);
    void jointDisabled(HingeJoint& joint);
    // Runs action once per step, just before Bullet integrates, while body is simulated and
    // dynamic (a kinematic chassis must not feel suspension impulses). Running it before the
    // integration rather than among Bullet's own actions after it lets the suspension meet
    // gravity in the same step, so a standing truck reads a speed of zero. The caller owns
    // the action and unbinds it before it goes.
    void bindAction(RigidBody& body, btActionInterface& action);
    void unbindAction(btActionInterface& action);
    // Brings pending structure changes in now (bodies, compounds, joints).
    void flush();
    btDiscreteDynamicsWorld* bullet() const { return world_.get(); }

private:
    struct BoundAction {
        Ref<RigidBody> body;
        btActionInterface* action;
    };

    static RigidBody* bodyAt(const SceneObject& object); // the registered body on it, if any
    void ensureBullet();
    void releaseBulletIfEmpty();
    void resolveStructure();
    void rebuildBody(RigidBody& body, std::vector<Ref<Collider>> children);
    void addBody(RigidBody& body);
    void removeBody(RigidBody& body);
    void applyBodySettings(RigidBody& body);
    void switchKinematic(RigidBody& body);
    void applyMass(RigidBody& body);
    void placeBody(RigidBody& body);
    void placeStandalone(Collider& collider);
    void ensureStandalone(Collider& collider);
    void removeStandalone(Collider& collider);
    void refreshJoints();
    void buildJoint(HingeJoint& joint, RigidBody& a, RigidBody* b);
    void removeJoint(HingeJoint& joint);
    void detachDependents(const RigidBody& body);
    void runActions(float dt);
    bool hasAction(const RigidBody& body) const;
    void syncPoses();
    void writeBack();
    void gatherEvents();
    void dispatchEvents();
    void colliderLeaves(Collider& collider);
    Collider* colliderOf(const btCollisionObject* object, int childIndex) const;

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    glm::vec3 gravity_ = tuning::kGravity;
    std::vector<Ref<RigidBody>> bodies_; // parents before children, for the pose write-back
    std::vector<RigidBody*> written_;    // write-back scratch
    std::vector<HandleId> movedStatics_; // objects with standalone colliders written to since the last step
    static void poseTouched(SceneObject& o);
    std::vector<Ref<Collider>> colliders_;
    std::vector<Ref<HingeJoint>> joints_;
    std::vector<BoundAction> actions_;
    bool structureDirty_ = false;
    bool unloading_ = false;

    TriggerTracker triggers_;
    ContactTracker contacts_;
    std::vector<TriggerEvent> triggerEvents_;
    std::vector<ContactStart> contactEvents_;
    uint64_t contactStartsTotal_ = 0;
    uint64_t stepsTotal_ = 0;
};
