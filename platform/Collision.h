// What a collision callback is told: the other object and the points of the new contact.
#pragma once
#include "platform/Ref.h"

#include <glm/vec3.hpp>
#include <vector>

struct ContactPoint {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
};

struct Collision {
    Ref<SceneObject> other;
    std::vector<ContactPoint> contacts;
    glm::vec3 relativeVelocity{0.0f};
};
