// A sphere collider.
#pragma once
#include "platform/physics/Collider.h"

class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    static void describe(ComponentType<SphereCollider>& t) {
        describeCommon(t);
        t.field("radius", &SphereCollider::radius);
    }

protected:
    // The sphere comes out the same whether or not it is part of a body: the implementation
    // ignores the flag.
    std::shared_ptr<btCollisionShape> makeShape(bool partOfBody) const override;
};
