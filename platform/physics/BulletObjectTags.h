// How a Bullet collision object names its owner: the owning component's handle (index and
// generation in the user indices) and what kind of object it is (third user index). A manifold
// found after the step leads back to a live component, or to nothing if it is gone.
#pragma once
#include "platform/Component.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

enum class BulletObjectKind : int { None = 0, Body = 1, StaticSolid = 2, Trigger = 3, Sensor = 4 };

inline void tagBulletObject(btCollisionObject& o, const Component& owner, BulletObjectKind kind) {
    o.setUserIndex(static_cast<int>(owner.handleId().index));
    o.setUserIndex2(static_cast<int>(owner.handleId().generation));
    o.setUserIndex3(static_cast<int>(kind));
}

inline BulletObjectKind bulletObjectKind(const btCollisionObject& o) {
    return static_cast<BulletObjectKind>(o.getUserIndex3());
}

inline Component* bulletObjectOwner(const btCollisionObject& o) {
    return ComponentTable::lookup(static_cast<uint32_t>(o.getUserIndex()),
                                  static_cast<uint32_t>(o.getUserIndex2()));
}
