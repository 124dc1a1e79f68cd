// Conversions between the game's glm vectors and Bullet's types. Bullet stays behind the physics
// and vehicle code; nothing else in the game sees its types.
#pragma once
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

inline btVector3 toBt(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion toBt(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline btTransform toBt(glm::vec3 p, glm::quat q) {
    return btTransform(toBt(q), toBt(p));
}
inline glm::vec3 toGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline glm::quat toGlm(const btQuaternion& q) {
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}
