// Hides the splash screen: at once at start, and again once its timer has run out.
//
// Scene fields: splashScreen (object), timer (seconds of game time, 10).
#pragma once
#include "platform/Platform.h"

class StartPromp : public Component {
public:
    Ref<SceneObject> splashScreen;
    float timer = 10.0f;

    static void describe(ComponentType<StartPromp>& t);

protected:
    void onStart() override;
    void onFrame() override;
};
