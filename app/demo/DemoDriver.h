// The demonstration scene's parts, shown until the game's own scenes exist: a vehicle that drives
// in a circle and a reporter that says where it is once a second of game time.
#pragma once
#include "platform/Platform.h"

class DemoDriver : public Component {
public:
    float radius = 20.0f;
    float speedKmh = 36.0f;
    static void describe(ComponentType<DemoDriver>& t) {
        t.field("radius", &DemoDriver::radius).field("speedKmh", &DemoDriver::speedKmh);
    }

protected:
    void onFrame() override;

private:
    float angle_ = 0.0f;
};

class DemoReporter : public Component {
public:
    Ref<SceneObject> vehicle;
    float interval = 1.0f;
    static void describe(ComponentType<DemoReporter>& t) {
        t.field("vehicle", &DemoReporter::vehicle).field("interval", &DemoReporter::interval);
    }

protected:
    void onStart() override { startRoutine(report()); }

private:
    TimedRoutine report();
};
