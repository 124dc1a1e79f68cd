/*
 * Each frame swings the object around the truck's current position.
 */
#include "cameras/CamRotation.h"

#include "core/PlayManager.h"

#include <glm/gtc/quaternion.hpp>

REGISTER_COMPONENT(CamRotation);

// Scaled time: the turntable stands still while the game is paused.
void CamRotation::onFrame() {
    const PlayManager* pm = PlayManager::instance.get();
    if (!pm || !pm->playerIns) return;
    const glm::vec3 pivot = pm->playerIns->position();
    const glm::quat turn =
        glm::angleAxis(glm::radians(kDegreesPerSecond * GameClock::deltaTime()), glm::vec3(0.0f, 1.0f, 0.0f));
    SceneObject& self = object();
    // Offset and rotation take the same turn, so distance, height and framing hold: a 0.1 s frame
    // turns both by -1 degree.
    self.setPose(pivot + turn * (self.position() - pivot), turn * self.rotation());
}
