// A box collider: size is the full edge lengths in metres.
#pragma once
#include "platform/physics/Collider.h"

class BoxCollider : public Collider {
public:
    glm::vec3 size{1.0f, 1.0f, 1.0f};

    static void describe(ComponentType<BoxCollider>& t) {
        describeCommon(t);
        t.field("size", &BoxCollider::size);
    }

protected:
    std::shared_ptr<btCollisionShape> makeShape(bool partOfBody) const override;
};
