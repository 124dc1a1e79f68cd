/*
 * Boots a runtime with a physics world for each test and offers short ways to fill it and run it.
 * Probes put on objects write what happens to them into one log shared by the whole process, which
 * the tests then count by kind and name; SetUp empties it so that counts start from zero.
 */
#include "PhysicsFixture.h"

#include <cmath>
#include <filesystem>

REGISTER_COMPONENT(PhysicsProbe);

std::vector<ProbeEvent>& PhysicsProbe::log() {
    static std::vector<ProbeEvent> events;
    return events;
}

// An empty tag matches any other object.
int PhysicsProbe::count(const std::string& kind, const std::string& self, const std::string& tag) {
    int n = 0;
    for (const ProbeEvent& e : log())
        if (e.kind == kind && e.self == self && (tag.empty() || e.otherTag == tag)) ++n;
    return n;
}

int PhysicsProbe::countFrom(const std::string& kind, const std::string& self, const std::string& other) {
    int n = 0;
    for (const ProbeEvent& e : log())
        if (e.kind == kind && e.self == self && e.other == other) ++n;
    return n;
}

void PhysicsProbe::record(const char* kind, SceneObject& other, const Collision& c) {
    ProbeEvent e{kind, object().name(), other.name(), other.tag(), 0, c};
    // Without a physics world the step stays 0.
    if (PhysicsWorld* w = PhysicsWorld::find()) e.step = w->stepsTotal();
    log().push_back(e);
    // The hook gets a reference into the log's vector, so it must not keep it: a later event may
    // move the storage.
    if (hook) hook(*this, log().back());
}

void PhysicsTest::SetUp() {
    RuntimeFixture::SetUp();
    PhysicsProbe::log().clear();
    world_ = &PhysicsWorld::install(boot(fixtureData("physics")));
}

void PhysicsTest::loadScene(const std::string& name) {
    rt_->loadNow(fixtureData("physics") / "scenes" / (name + ".json"));
}

SceneObject& PhysicsTest::spawn(const std::string& prefab, glm::vec3 position, float yawDegrees) {
    const glm::quat q = glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0));
    return *rt_->instantiate(rt_->library().prefab(prefab), position, q);
}

SceneObject& PhysicsTest::addBox(const std::string& name, glm::vec3 position, glm::vec3 size, bool trigger,
                                 Ref<SceneObject> parent) {
    SceneObject& o = *rt_->createObject(name, parent);
    o.setPosition(position);
    auto& box = o.add<BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    o.add<PhysicsProbe>();
    return o;
}

void PhysicsTest::runSeconds(double seconds, double dt, const std::function<void()>& eachFrame) {
    // The small allowance keeps rounding in the summed frame times from adding an extra frame.
    const double end = GameClock::time() + seconds - 1e-9;
    while (GameClock::time() < end) {
        rt_->frame(dt);
        // Runs after the frame, so a force added here acts from the next one on.
        if (eachFrame) eachFrame();
    }
}
