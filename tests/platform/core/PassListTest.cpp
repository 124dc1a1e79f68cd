// The lists the frame's passes walk and the start queue: who joins and leaves them and when, and the
// world poses objects keep worked out between writes.
#include "RuntimeFixture.h"

#include <functional>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {
bool near(glm::vec3 a, glm::vec3 b) {
    return glm::length(a - b) < 1e-4f;
}

const char* kPair = R"({"objects": [
  {"name": "A", "components": [{"type": "Recorder"}]},
  {"name": "B", "components": [{"type": "Recorder"}]}
]})";

// Overrides one callback only: it must keep getting it while the runtime learns it has no others.
class LateOnly : public Component {
public:
    int late = 0;

protected:
    void onLateFrame() override { ++late; }
};
// Leaves every callback to its parent type, which overrides onFrame.
class FrameBase : public Component {
public:
    int frames = 0;

protected:
    void onFrame() override { ++frames; }
};
class FrameChild : public FrameBase {};
REGISTER_COMPONENT(LateOnly);
REGISTER_COMPONENT(FrameBase);
REGISTER_COMPONENT(FrameChild);
} // namespace

// One of the pair is enabled, in onFrame, by the other after it had left the lists (disabled for a
// frame). Ahead of the one enabling it, it gets this onFrame too; behind, only the later passes.
struct EnabledDuringAPass {
    const char* name;
    const char* enabler;
    const char* enabled;
    std::vector<std::string> enabledGets;
};

class PassListEnable : public RuntimeTest, public ::testing::WithParamInterface<EnabledDuringAPass> {};

TEST_P(PassListEnable, GetsThisPassOnlyIfStillAhead) {
    const auto& c = GetParam();
    loadJson(kPair);
    frames(1);
    Recorder* enabled = obj(c.enabled).get<Recorder>();
    enabled->setEnabled(false);
    frames(1);
    bool done = false;
    obj(c.enabler).get<Recorder>()->hook = [&](Recorder&, const std::string& what) {
        if (what == "onFrame" && !done) {
            done = true;
            enabled->setEnabled(true);
        }
    };
    CallLog::clear();
    frames(1);
    EXPECT_EQ(CallLog::of(c.enabled), c.enabledGets);
}

INSTANTIATE_TEST_SUITE_P(
    Order, PassListEnable,
    ::testing::Values(EnabledDuringAPass{"AheadGetsIt", "A", "B", {"onEnable", "onFrame", "onLateFrame", "onGui"}},
                      EnabledDuringAPass{"BehindWaits", "B", "A", {"onEnable", "onLateFrame", "onGui"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RuntimeTest, TypesKeepTheCallbacksTheyOverrideOnly) {
    Ref<SceneObject> o = rt_->createObject("Holder");
    LateOnly& late = o->add<LateOnly>();
    FrameChild& child = o->add<FrameChild>();
    frames(5);
    EXPECT_EQ(late.late, 5);
    EXPECT_EQ(child.frames, 5);
    // A second of each, added after the runtime learnt what the types leave out.
    Ref<SceneObject> p = rt_->createObject("Later");
    LateOnly& late2 = p->add<LateOnly>();
    FrameChild& child2 = p->add<FrameChild>();
    frames(3);
    EXPECT_EQ(late2.late, 3);
    EXPECT_EQ(child2.frames, 3);
    EXPECT_EQ(late.late, 8);
}

TEST_F(RuntimeTest, StartWaitsForEnablingAndHappensOnce) {
    loadJson(kPair);
    Recorder* b = obj("B").get<Recorder>();
    b->setEnabled(false);
    frames(3);
    EXPECT_THAT(CallLog::of("B"), ElementsAre("onCreate", "onEnable", "onDisable"));
    CallLog::clear();
    // Enabled, disabled and enabled again before step 3: still one start.
    b->setEnabled(true);
    b->setEnabled(false);
    b->setEnabled(true);
    frames(2);
    EXPECT_THAT(CallLog::of("B"), ElementsAre("onEnable", "onDisable", "onEnable", "onStart", "onFrame",
                                              "onLateFrame", "onGui", "onFrame", "onLateFrame", "onGui"));
    CallLog::clear();
    b->setEnabled(false);
    b->setEnabled(true);
    frames(1);
    EXPECT_THAT(CallLog::of("B"), ElementsAre("onDisable", "onEnable", "onFrame", "onLateFrame", "onGui"));
}

// A world pose read once and kept must follow every kind of write above it.
struct PoseWrite {
    const char* name;
    std::function<void(SceneObject& root, SceneObject& mid, SceneObject& other)> write;
};

class WorldPoseCache : public RuntimeTest, public ::testing::WithParamInterface<PoseWrite> {};

TEST_P(WorldPoseCache, FollowsWritesAbove) {
    Ref<SceneObject> root = rt_->createObject("Root");
    Ref<SceneObject> mid = rt_->createObject("Mid", root);
    Ref<SceneObject> leaf = rt_->createObject("Leaf", mid);
    Ref<SceneObject> other = rt_->createObject("Other");
    root->setLocalPosition({1, 2, 3});
    mid->setLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    leaf->setLocalPosition({0, 0, 5});
    other->setPosition({-4, 0, 0});
    (void)leaf->position(); // now cached
    GetParam().write(*root, *mid, *other);
    // Worked out by hand from the locals, parent by parent.
    glm::vec3 p = leaf->localPosition();
    glm::quat q = leaf->localRotation();
    for (SceneObject* x = leaf->parent().get(); x; x = x->parent().get()) {
        p = x->localPosition() + x->localRotation() * p;
        q = x->localRotation() * q;
    }
    EXPECT_TRUE(near(leaf->position(), p));
    EXPECT_NEAR(glm::dot(leaf->rotation(), q), 1.0f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Writes, WorldPoseCache,
    ::testing::Values(
        PoseWrite{"RootMoves", [](SceneObject& r, SceneObject&, SceneObject&) { r.setPosition({9, 0, 9}); }},
        PoseWrite{"RootTurns",
                  [](SceneObject& r, SceneObject&, SceneObject&) {
                      r.setRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0)));
                  }},
        PoseWrite{"MidLocal", [](SceneObject&, SceneObject& m, SceneObject&) { m.setLocalPosition({0, 7, 0}); }},
        PoseWrite{"MidReparentedKeepingPose",
                  [](SceneObject&, SceneObject& m, SceneObject& o) { m.setParent(o.self(), true); }},
        PoseWrite{"MidReparentedKeepingLocals",
                  [](SceneObject&, SceneObject& m, SceneObject& o) { m.setParent(o.self(), false); }},
        PoseWrite{"MidToTheRoot", [](SceneObject&, SceneObject& m, SceneObject&) { m.setParent({}, false); }}),
    [](const auto& info) { return std::string(info.param.name); });
