// A camera: what part of the world is seen and how it is projected. Runs use its matrices for
// visibility; the window will draw through the main camera with the same ones. The camera looks
// along its object's forward (+z), with its up (+y) up.
//
// Scene fields: fieldOfView (vertical, degrees, 60), nearClipPlane (0.3), farClipPlane (1000),
// clearColor (RGBA, solid). Tag the object "MainCamera" to make it the main camera.
#pragma once
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <optional>

class Camera : public Component {
public:
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    glm::vec4 clearColor{0.19f, 0.30f, 0.47f, 1.0f};

    // The first enabled camera on an active object tagged "MainCamera", or null.
    static Camera* main();

    // Width over height of the screen it draws to.
    float aspect() const;

    // The projection in force: an explicitly written one until ResetProjectionMatrix, otherwise
    // the perspective built from the field of view, aspect and clip planes. OpenGL's conventions:
    // eye space looks down -z, clip depth runs -w..w.
    glm::mat4 projectionMatrix() const;
    void setProjectionMatrix(const glm::mat4& m);
    // Entry at row r, column c (glm keeps columns, so this is m[c][r]). Writing one entry starts
    // from the projection in force and keeps the result in force.
    float projection(int row, int column) const;
    void setProjection(int row, int column, float value);
    bool hasExplicitProjection() const { return explicitProjection_.has_value(); }
    // Back to the projection built from the field of view.
    void ResetProjectionMatrix();

    // World to eye space: the inverse of the object's pose, with z turned round because the object
    // looks along +z and eye space along -z.
    glm::mat4 viewMatrix() const;
    glm::mat4 clipFromWorld() const { return projectionMatrix() * viewMatrix(); }

    static void describe(ComponentType<Camera>& t);

protected:
    void onEnable() override;

private:
    std::optional<glm::mat4> explicitProjection_;
};
