// Visibility: which boxes the enabled cameras see, and the callbacks that tell an object's
// components when that changes.
#include "tests/platform/core/RuntimeFixture.h"

#include "platform/camera/Camera.h"
#include "platform/camera/Frustum.h"
#include "platform/camera/VisibilitySystem.h"
#include "platform/camera/VisibleBounds.h"

#include <glm/gtc/matrix_transform.hpp>

// Writes down what it is told, so a test can count callbacks.
class VisibilityProbe : public Component {
public:
    std::vector<std::string> heard;

protected:
    void onVisible() override { heard.push_back("visible"); }
    void onInvisible() override { heard.push_back("invisible"); }
};
REGISTER_COMPONENT(VisibilityProbe);

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {
class VisibilityTest : public RuntimeTest {
public:
    // A camera at the origin looking along +z.
    Camera& addCamera(const std::string& name, glm::vec3 at = {0, 0, 0}) {
        Ref<SceneObject> o = rt_->createObject(name);
        o->setPosition(at);
        return o->add<Camera>();
    }
    VisibilityProbe& addThing(const std::string& name, glm::vec3 at) {
        Ref<SceneObject> o = rt_->createObject(name);
        o->setPosition(at);
        o->add<VisibleBounds>();
        return o->add<VisibilityProbe>();
    }
};
} // namespace

TEST_F(VisibilityTest, FrustumSeesWhatIsInFrontAndInRange) {
    const glm::mat4 proj = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 100.0f);
    const Frustum f(proj); // view = identity: eye space looks down -z
    struct Case {
        const char* what;
        glm::vec3 centre;
        bool seen;
    };
    const Case cases[] = {
        {"ahead", {0, 0, -10}, true},
        {"behind", {0, 0, 10}, false},
        {"beyond the far plane", {0, 0, -200}, false},
        {"far off to the left", {-50, 0, -10}, false},
        {"centre just outside, box reaching in", {-10.5f, 0, -10}, true},
        {"straddling the near plane", {0, 0, -0.1f}, true},
    };
    for (const Case& k : cases)
        EXPECT_EQ(f.intersects({k.centre, glm::vec3(0.5f), {}}), k.seen) << k.what;
}

TEST_F(VisibilityTest, ShearedProjectionMovesTheView) {
    glm::mat4 proj = glm::perspective(glm::radians(60.0f), 1.0f, 0.3f, 100.0f);
    const OrientedBox offToTheSide{{20, 0, -10}, glm::vec3(0.5f), {}};
    EXPECT_FALSE(Frustum(proj).intersects(offToTheSide));
    proj[2][0] = 3.5f; // row 0, column 2: x shifts with depth
    EXPECT_TRUE(Frustum(proj).intersects(offToTheSide));
}

TEST_F(VisibilityTest, CallbacksComeOncePerChange) {
    addCamera("Cam");
    VisibilityProbe& probe = addThing("Crate", {0, 0, 10});
    frames(3);
    EXPECT_THAT(probe.heard, ElementsAre("visible"));
    probe.object().setPosition({0, 0, -10}); // behind the camera
    frames(3);
    EXPECT_THAT(probe.heard, ElementsAre("visible", "invisible"));
    probe.object().setPosition({0, 0, 10});
    frames(1);
    EXPECT_THAT(probe.heard, ElementsAre("visible", "invisible", "visible"));
}

TEST_F(VisibilityTest, SeenByAnyEnabledCamera) {
    Camera& front = addCamera("Front");
    Camera& back = addCamera("Back", {0, 0, 20});
    back.object().setRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
    VisibilityProbe& probe = addThing("Crate", {0, 0, 10}); // both see it
    frames(1);
    front.setEnabled(false);
    frames(1);
    EXPECT_THAT(probe.heard, ElementsAre("visible"));
    back.setEnabled(false);
    frames(1);
    EXPECT_THAT(probe.heard, ElementsAre("visible", "invisible"));
}

TEST_F(VisibilityTest, DisabledBoundsAreNotSeen) {
    addCamera("Cam");
    VisibilityProbe& probe = addThing("Crate", {0, 0, 10});
    frames(1);
    probe.object().get<VisibleBounds>()->setEnabled(false);
    frames(1);
    EXPECT_THAT(probe.heard, ElementsAre("visible", "invisible"));
}

TEST_F(VisibilityTest, AnObjectBackFromInactiveIsSeenAfresh) {
    addCamera("Cam");
    VisibilityProbe& probe = addThing("Crate", {0, 0, 10});
    frames(1);
    probe.object().setActive(false);
    frames(2); // inactive objects hear nothing
    probe.object().setActive(true);
    frames(1);
    EXPECT_THAT(probe.heard, ElementsAre("visible", "visible"));
}

TEST_F(VisibilityTest, NothingIsSeenWithoutACamera) {
    VisibilityProbe& probe = addThing("Crate", {0, 0, 10});
    frames(2);
    EXPECT_THAT(probe.heard, IsEmpty());
}

namespace {
// A system that, during a physics step, brings in the first camera: what a trigger callback that
// activates a camera rig does. The visibility system installs itself from inside that loop, and
// the systems after this one must still get their step.
class CameraSpawner : public RuntimeSystem {
public:
    void physicsStep(float) override {
        if (done) return;
        done = true;
        Runtime::current().createObject("Cam")->add<Camera>();
        for (int i = 0; i < 8; ++i)
            Runtime::current().addSystem(std::make_unique<RuntimeSystem>()); // regrow
    }
    bool done = false;
};
class StepCounter : public RuntimeSystem {
public:
    void physicsStep(float) override { ++steps; }
    int steps = 0;
};
} // namespace

TEST_F(VisibilityTest, SystemInstalledFromInsideAPhysicsStep) {
    rt_->addSystem(std::make_unique<CameraSpawner>());
    rt_->addSystem(std::make_unique<StepCounter>());
    frames(2); // the first physics step comes once 0.02 s have gathered
    ASSERT_NE(rt_->system<VisibilitySystem>(), nullptr);
    EXPECT_EQ(rt_->system<StepCounter>()->steps, 1);
    VisibilityProbe& probe = addThing("Crate", {0, 0, 10});
    frames(1);
    EXPECT_THAT(probe.heard, ElementsAre("visible"));
}
