// A truck's indicator lamps, left and right, which the driving panel's indicator blink switches.
//
// Scene fields: LightLeft, LightRight (lamp objects).
#pragma once
#include "platform/Platform.h"

#include <vector>

class LightManager : public Component {
public:
    std::vector<Ref<SceneObject>> LightLeft;
    std::vector<Ref<SceneObject>> LightRight;

    static void describe(ComponentType<LightManager>& t) {
        t.field("LightLeft", &LightManager::LightLeft).field("LightRight", &LightManager::LightRight);
    }
};
