// A capsule collider: height is the full length including both caps; direction picks the axis
// (0 x, 1 y, 2 z) it runs along.
#pragma once
#include "platform/physics/Collider.h"

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    static void describe(ComponentType<CapsuleCollider>& t) {
        describeCommon(t);
        t.field("radius", &CapsuleCollider::radius)
            .field("height", &CapsuleCollider::height)
            .field("direction", &CapsuleCollider::direction);
    }

protected:
    std::shared_ptr<btCollisionShape> makeShape(bool partOfBody) const override;
};
