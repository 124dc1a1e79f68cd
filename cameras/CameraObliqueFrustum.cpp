/*
 * Reads the main camera's projection, overwrites two entries and writes it back; the start and
 * late-frame hooks share this one routine.
 */
#include "cameras/CameraObliqueFrustum.h"

REGISTER_COMPONENT(CameraObliqueFrustum);

void CameraObliqueFrustum::describe(ComponentType<CameraObliqueFrustum>& t) {
    t.field("DebugCheck", &CameraObliqueFrustum::DebugCheck)
        .field("LateUpCall", &CameraObliqueFrustum::LateUpCall)
        .field("horizOblValue", &CameraObliqueFrustum::horizOblValue)
        .field("vertOblValue", &CameraObliqueFrustum::vertOblValue);
}

void CameraObliqueFrustum::SetObliqueness(float horizObl, float vertObl) {
    if (DebugCheck)
        Log::write("horizObl = " + NumberText::of(horizObl) + " vertObl = " + NumberText::of(vertObl));
    Camera* camera = Camera::main();
    if (!camera) return; // a scene without a main camera has nothing to shift
    // In a perspective projection with w = -z these entries become a constant offset after the
    // divide: horizObl 0.5 moves the picture 0.5 left in the -1 to 1 range.
    glm::mat4 p = camera->projectionMatrix();
    // glm keeps columns: row r, column c is p[c][r].
    p[2][0] = horizObl;
    p[2][1] = vertObl;
    camera->setProjectionMatrix(p);
}

void CameraObliqueFrustum::onStart() {
    SetObliqueness(horizOblValue, vertOblValue);
}

void CameraObliqueFrustum::onLateFrame() {
    // Read every frame, so switching it on mid-run takes effect at once.
    if (LateUpCall) SetObliqueness(horizOblValue, vertOblValue);
}
