// Objects, handles, lookups, hierarchy and copies.
#include "RuntimeFixture.h"

#include <glm/gtc/epsilon.hpp>

using ::testing::ElementsAre;

namespace {
// The tests build scenes from JSON, change them through the runtime and check that handles,
// lookups, poses and callbacks follow. Most share this tree. Root's Holder refers both to objects
// below Root and to Other outside it, which is what the copy test needs to tell remapped
// references from kept ones. The order of the objects matters as well, since single lookups return
// the first match.
const char* kTree = R"({"objects": [
  {"name": "Root", "tag": "Player", "position": [10, 0, 0], "rotation": [0, 90, 0],
   "components": [{"type": "Holder", "fields": {"target": "Root/Arm/Hand", "recorder": "Root/Arm/Hand:Recorder",
                                                "targets": ["Root/Arm", "Other"],
                                                "payments": [{"amount": 5, "note": "fuel", "payee": "Other"}]}}],
   "children": [
     {"name": "Arm", "position": [0, 0, 2], "children": [
        {"name": "Hand", "components": [{"type": "Recorder"}]}]},
     {"name": "Hidden", "tag": "Player", "active": false}
   ]},
  {"name": "Other", "tag": "Player", "components": [{"type": "Recorder"}]},
  {"name": "Other2", "components": [{"type": "Recorder"}, {"type": "Holder"}]}
]})";

// Poses pass through quaternion rotations and pick up rounding errors, so each axis may differ by
// up to 0.0001.
bool near(glm::vec3 a, glm::vec3 b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}
} // namespace

TEST_F(RuntimeTest, HandlesReadEmptyOnceTheTargetIsRemoved) {
    loadJson(kTree);
    Ref<SceneObject> hand = obj("Root/Arm/Hand").self();
    Ref<Recorder> rec = hand->getRef<Recorder>();
    ASSERT_TRUE(hand && rec);
    // Hand is a child of Arm, so both handles must empty although neither object nor component was
    // named here.
    rt_->destroyNow(obj("Root/Arm").self());
    EXPECT_FALSE(hand);
    EXPECT_FALSE(rec);
    // Testing a handle or calling get() on it reports emptiness quietly; going through the arrow
    // throws.
    EXPECT_THROW((void)rec->label, MissingReference);
    // A new object reusing the slot is not reachable through the old handle.
    Ref<SceneObject> fresh = rt_->createObject("Fresh");
    EXPECT_EQ(hand.get(), nullptr);
    EXPECT_TRUE(fresh);
}

TEST_F(RuntimeTest, MissingReferenceEndsTheCallbackWithOneLineNamingTheField) {
    loadJson(kTree);
    frames(1);
    // This empties the target of Root's Holder while Root itself stays and can still be called.
    rt_->destroyNow(obj("Root/Arm").self());
    Log::clear();
    // The result is 1 even though the operation broke off: the call was delivered, and the
    // exception was caught on the way out and logged.
    EXPECT_EQ(rt_->callOperation(obj("Root"), "Touch", {}), 1);
    auto lines = Log::lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Holder on 'Root' in Touch: field 'target' is empty");
    frames(1); // the game goes on
}

TEST_F(RuntimeTest, FieldsReadFromDataPointIntoTheScene) {
    loadJson(kTree);
    Holder& h = *obj("Root").get<Holder>();
    // A plain path gives the object; a path ending in a colon and a type, as for recorder, gives
    // that component on it. Both forms resolve inside lists and nested records too.
    EXPECT_EQ(h.target.get(), &obj("Root/Arm/Hand"));
    EXPECT_EQ(h.recorder.get(), obj("Root/Arm/Hand").get<Recorder>());
    ASSERT_EQ(h.targets.size(), 2u);
    EXPECT_EQ(h.targets[1].get(), &obj("Other"));
    ASSERT_EQ(h.payments.size(), 1u);
    EXPECT_EQ(h.payments[0].amount, 5);
    EXPECT_EQ(h.payments[0].payee.get(), &obj("Other"));
}

TEST_F(RuntimeTest, Lookups) {
    loadJson(kTree);
    // Root, Hidden and Other all carry this tag; Root comes first in the scene.
    EXPECT_EQ(rt_->findWithTag("Player").get(), &obj("Root"));
    EXPECT_EQ(rt_->findAllWithTag("Player").size(), 2u); // the inactive one is not found
    EXPECT_EQ(rt_->findByName("Other").get(), &obj("Other"));
    // The search goes down into Root's children before it moves on to Other, so Hand's Recorder is
    // found first.
    EXPECT_EQ(rt_->find<Recorder>(), obj("Root/Arm/Hand").get<Recorder>());
    auto all = rt_->findAll<Recorder>();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(&all[2]->object(), &obj("Other2")); // scene order
    EXPECT_EQ(obj("Root").child(1).get(), &obj("Root/Hidden"));
    // A number after # picks a child by position: the first child of Root is Arm, and the first
    // child of Arm is Hand.
    EXPECT_EQ(obj("Root").find("#0/#0").get(), &obj("Root/Arm/Hand"));
    EXPECT_EQ(rt_->findPath("Root/Arm/Nothing").get(), nullptr);
    EXPECT_EQ(obj("Root").getInChildren<Recorder>(), obj("Root/Arm/Hand").get<Recorder>());
    // A tag changed at run time is found under the new tag only.
    obj("Other2").setTag("Player");
    obj("Root").setTag("Untagged");
    // Other and Other2 now share the tag, and scene order decides, not the order in which the tags
    // were set.
    EXPECT_EQ(rt_->findWithTag("Player").get(), &obj("Other"));
    obj("Other").setActive(false);
    EXPECT_EQ(rt_->findWithTag("Player").get(), &obj("Other2"));
}

TEST_F(RuntimeTest, WorldPoseAndReparenting) {
    loadJson(kTree);
    // Arm's local offset (0, 0, 2) turns into (2, 0, 0) in the world, and Root's position (10, 0,
    // 0) brings it to (12, 0, 0).
    SceneObject& arm = obj("Root/Arm");
    // Root is turned 90° about y: its local +z points along world +x.
    EXPECT_TRUE(near(arm.position(), {12, 0, 0}));
    glm::vec3 before = arm.position();
    // With true the world position is kept and the local one is worked out anew for the new
    // parent.
    arm.setParent(obj("Other").self(), true);
    EXPECT_TRUE(near(arm.position(), before));
    EXPECT_EQ(arm.parent().get(), &obj("Other"));
    EXPECT_EQ(obj("Other").childCount(), 1u);
    // With false the local values are kept; without a parent they are the world values as well.
    arm.setParent({}, false);
    EXPECT_TRUE(near(arm.position(), arm.localPosition()));
    // Arm is now a root, so its path is its name alone.
    EXPECT_EQ(rt_->findPath("Arm").get(), &arm);
    // Hidden is a child of Root, so this would close the hierarchy into a loop.
    EXPECT_THROW(obj("Root").setParent(obj("Root/Hidden").self()), std::logic_error);
}

TEST_F(RuntimeTest, DeactivatingAParentDeactivatesTheSubtree) {
    loadJson(kTree);
    frames(1);
    CallLog::clear();
    obj("Root").setActive(false);
    EXPECT_FALSE(rt_->findPath("Root/Arm/Hand")->activeInHierarchy());
    // An object's own flag is untouched by its parent's, which is how the subtree knows what to
    // come back to.
    EXPECT_TRUE(rt_->findPath("Root/Arm/Hand")->activeSelf());
    EXPECT_THAT(CallLog::of("Hand"), ElementsAre("onDisable"));
    obj("Root").setActive(true);
    // Hand was already created, so coming back enables it without a second onCreate.
    EXPECT_THAT(CallLog::of("Hand"), ElementsAre("onDisable", "onEnable"));
}

TEST_F(RuntimeTest, CopyOfALiveTreeRemapsInsideReferencesOnly) {
    loadJson(kTree);
    frames(1);
    CallLog::clear();
    // glm takes w first, so (1, 0, 0, 0) is the identity rotation.
    Ref<SceneObject> copy = rt_->instantiate(obj("Root"), {0, 5, 0}, glm::quat(1, 0, 0, 0));
    // Created and enabled inside the call, so the caller can use them at once.
    EXPECT_THAT(CallLog::lines(), ElementsAre("Hand:onCreate", "Hand:onEnable"));
    Holder& h = *copy->get<Holder>();
    // The original pointed at Hand in its own tree, so the copy's field must point at the copied
    // Hand.
    EXPECT_EQ(h.target.get(), copy->find("Arm/Hand").get());
    EXPECT_NE(h.target.get(), &obj("Root/Arm/Hand"));
    EXPECT_EQ(h.recorder.get(), copy->find("Arm/Hand")->get<Recorder>());
    EXPECT_EQ(h.targets[1].get(), &obj("Other")); // outside the tree: unchanged
    EXPECT_EQ(h.payments[0].payee.get(), &obj("Other"));
    EXPECT_FALSE(copy->find("Hidden")->activeSelf());
    EXPECT_TRUE(near(copy->position(), {0, 5, 0}));
    // The original Hand keeps logging under its own name; a separate label keeps the two apart.
    copy->find("Arm/Hand")->get<Recorder>()->label = "copy";
    CallLog::clear();
    frames(1);
    EXPECT_THAT(CallLog::of("copy"), ElementsAre("onStart", "onFrame", "onLateFrame", "onGui"));
}

TEST_F(RuntimeTest, PrefabTemplateIsNeverAliveAndCopiesAreComplete) {
    loadJson(
        R"({"objects": [{"name": "Spawner", "components": [{"type": "Holder", "fields": {"spawn": "Marker"}}]}]})");
    Holder& spawner = *obj("Spawner").get<Holder>();
    ASSERT_TRUE(spawner.spawn);
    EXPECT_EQ(rt_->findWithTag("Finish").get(), nullptr); // a template is not a live object
    Ref<SceneObject> a = rt_->instantiate(spawner.spawn, {1, 0, 0}, glm::quat(1, 0, 0, 0));
    Ref<SceneObject> b = rt_->instantiate(spawner.spawn, {2, 0, 0}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(a->get<Holder>()->count, 3);
    // Each copy must refer to its own Flag, never to the template's or the other copy's.
    EXPECT_EQ(a->get<Holder>()->target.get(), a->find("Flag").get());
    EXPECT_EQ(b->get<Holder>()->recorder.get(), b->find("Flag")->get<Recorder>());
    // Two copies were made and the template itself is not counted.
    EXPECT_EQ(rt_->findAllWithTag("Finish").size(), 2u);
}

// A template kept switched off in the scene, for copies that point at the scene around them.
TEST_F(RuntimeTest, SceneTemplateCopiesComeOutActiveAndKeepOutsideReferences) {
    loadJson(R"({"objects": [
        {"name": "Board"},
        {"name": "Templates", "children": [
          {"name": "Marker", "active": false,
           "components": [{"type": "Holder", "fields": {"target": "Board", "recorder": "Templates/Marker/Flag:Recorder"}}],
           "children": [{"name": "Flag", "components": [{"type": "Recorder", "fields": {"label": "flag"}}]}]}]},
        {"name": "Spawner", "components": [{"type": "Holder", "fields": {"spawn": "scene:Templates/Marker"}}]}]})");
    frames(1);
    Holder& spawner = *obj("Spawner").get<Holder>();
    ASSERT_TRUE(spawner.spawn);
    // The name keeps the whole text from the data, prefix included.
    EXPECT_EQ(spawner.spawn.name(), "scene:Templates/Marker");
    CallLog::clear();
    Ref<SceneObject> copy = rt_->instantiate(spawner.spawn, {4, 0, 2}, glm::quat(1, 0, 0, 0));
    EXPECT_TRUE(copy->activeInHierarchy());
    // Switching the copy on must leave the template off, or it would join the scene as a live
    // object.
    EXPECT_FALSE(spawner.spawn.sceneTemplate()->activeSelf());
    EXPECT_TRUE(near(copy->position(), {4, 0, 2}));
    Holder& h = *copy->get<Holder>();
    EXPECT_EQ(h.target.get(), &obj("Board"));                              // outside: unchanged
    EXPECT_EQ(h.recorder.get(), copy->find("Flag")->get<Recorder>());      // inside: the copy's own
    EXPECT_THAT(CallLog::of("flag"), ElementsAre("onCreate", "onEnable")); // the template itself never ran
    frames(1);
    EXPECT_THAT(CallLog::of("flag"),
                ElementsAre("onCreate", "onEnable", "onStart", "onFrame", "onLateFrame", "onGui"));

    // A template that is gone reads as empty, and copying it is refused like any empty reference.
    rt_->destroyNow(spawner.spawn.sceneTemplate()->parent());
    EXPECT_FALSE(spawner.spawn);
    EXPECT_THROW(rt_->instantiate(spawner.spawn, {0, 0, 0}, glm::quat(1, 0, 0, 0)), MissingReference);
}

TEST_F(RuntimeTest, SceneTemplateNamingNoObjectIsADataError) {
    // The bad path stops the load itself and does not wait for the first copy to be made.
    EXPECT_THROW(
        loadJson(
            R"({"objects": [{"name": "Spawner", "components": [{"type": "Holder", "fields": {"spawn": "scene:Nowhere"}}]}]})"),
        DataError);
}

TEST_F(RuntimeTest, RemovalAfterADelayInGameTime) {
    loadJson(kTree);
    frames(1);
    Ref<SceneObject> other = obj("Other").self();
    // Half a second at 60 fps is 30 frames: after 29 about 0.483 s have passed, and the next frame
    // reaches the limit.
    rt_->destroy(other, 0.5);
    GameClock::setTimeScale(0.0f);
    frames(60);
    EXPECT_TRUE(other); // paused time does not count
    GameClock::setTimeScale(1.0f);
    frames(29);
    EXPECT_TRUE(other);
    frames(1);
    EXPECT_FALSE(other);
}

TEST_F(RuntimeTest, ComponentsAddedAtRunTimeAreCreatedAtOnce) {
    loadJson(kTree);
    frames(1);
    CallLog::clear();
    auto& r = obj("Other2").add<Recorder>();
    r.label = "late";
    // The label was still unset while add ran, so these two lines stand under the object's name
    // and later ones under "late".
    EXPECT_THAT(CallLog::of("Other2"), ElementsAre("onCreate", "onEnable"));
    frames(1);
    EXPECT_THAT(CallLog::of("late"), ElementsAre("onStart", "onFrame", "onLateFrame", "onGui"));
}
