#include "menus/StartPromp.h"

REGISTER_COMPONENT(StartPromp);

void StartPromp::describe(ComponentType<StartPromp>& t) {
    t.field("splashScreen", &StartPromp::splashScreen).field("timer", &StartPromp::timer);
}

void StartPromp::onStart() {
    splashScreen->setActive(false);
}

// A frame longer than what is left still ends on exactly 0, with the splash gone in that frame.
void StartPromp::onFrame() {
    if (timer >= 0.0f) timer -= GameClock::deltaTime();
    if (timer <= 0.0f) {
        if (splashScreen) splashScreen->setActive(false);
        timer = 0.0f;
    }
}
