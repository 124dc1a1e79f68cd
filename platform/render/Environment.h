// The light and air of a scene: sky, ambient light, one sun with its shadows, and distance fog. One
// per scene; the sun shines along its object's forward axis (+z), so a designer aims it by turning
// the object. No GL here: the window's renderer reads the fields.
//
// Scene fields: skyColour (0.55,0.75,0.95), ambientColour (0.45,0.47,0.52), sunColour (1,0.96,0.88),
// sunIntensity (1.0; 0 or more), fogColour (0.75,0.83,0.92), fogStart (250 m), fogEnd (1200 m; beyond
// fogStart), shadowDistance (80 m; more than 0). Colours are RGB 0..1.
#pragma once
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"

#include <glm/vec3.hpp>

class Environment : public Component {
public:
    glm::vec3 skyColour{0.55f, 0.75f, 0.95f};
    glm::vec3 ambientColour{0.45f, 0.47f, 0.52f};
    glm::vec3 sunColour{1.0f, 0.96f, 0.88f};
    float sunIntensity = 1.0f;
    glm::vec3 fogColour{0.75f, 0.83f, 0.92f};
    float fogStart = 250.0f;
    float fogEnd = 1200.0f;
    float shadowDistance = 80.0f;

    // The way the sunlight travels, in world space (unit length).
    glm::vec3 sunDirection() const;
    // How much fog lies over a point at this distance from the eye: 0 before fogStart, 1 from fogEnd.
    float fogAmount(float distance) const;

    static void describe(ComponentType<Environment>& t);

protected:
    void onStart() override;
};
