/*
 * Works out the view and projection matrices on demand from the object's pose, the camera's fields
 * and the screen size. The one matrix it stores is an explicitly written projection, which
 * overrides the perspective for readers until it is reset. Enabling a camera also makes sure the
 * runtime has the system that tells objects whether they are seen.
 */
#include "platform/camera/Camera.h"

#include "platform/Runtime.h"
#include "platform/camera/VisibilitySystem.h"
#include "platform/ui/Screen.h"

#include <glm/gtc/matrix_transform.hpp>
#include <stdexcept>
#include <string>

REGISTER_COMPONENT(Camera);

void Camera::describe(ComponentType<Camera>& t) {
    t.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("clearColor", &Camera::clearColor)
        .op("ResetProjectionMatrix", &Camera::ResetProjectionMatrix);
}

Camera* Camera::main() {
    for (const Ref<SceneObject>& o : Runtime::current().findAllWithTag("MainCamera"))
        if (Camera* c = o->get<Camera>(); c && c->enabled()) return c;
    return nullptr;
}

float Camera::aspect() const {
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

glm::mat4 Camera::projectionMatrix() const {
    // While this is set, changes to fieldOfView, the clip planes or the screen size have no effect
    // on the result.
    if (explicitProjection_) return *explicitProjection_;
    return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

void Camera::setProjectionMatrix(const glm::mat4& m) {
    explicitProjection_ = m;
}

namespace {
void checkIndex(int row, int column) {
    if (row < 0 || row > 3 || column < 0 || column > 3)
        throw std::out_of_range("projection entry [" + std::to_string(row) + "][" + std::to_string(column) +
                                "] is outside the 4 x 4 matrix");
}
} // namespace

float Camera::projection(int row, int column) const {
    checkIndex(row, column);
    return projectionMatrix()[column][row];
}

void Camera::setProjection(int row, int column, float value) {
    checkIndex(row, column);
    // Copying the projection in force freezes the other fifteen entries along with the written
    // one.
    glm::mat4 m = projectionMatrix();
    m[column][row] = value;
    explicitProjection_ = m;
}

void Camera::ResetProjectionMatrix() {
    explicitProjection_.reset();
}

glm::mat4 Camera::viewMatrix() const {
    const SceneObject& o = object();
    glm::mat4 world = glm::translate(glm::mat4(1.0f), o.position()) * glm::mat4_cast(o.rotation());
    // The mirror acts after the inverse: a point 5 units ahead of the object has z = 5 in its
    // space and -5 in eye space.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(world);
}

void Camera::onEnable() {
    ensureVisibilitySystem(Runtime::current());
}
