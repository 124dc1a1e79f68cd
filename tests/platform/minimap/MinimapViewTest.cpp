// What the minimap shows and where: its camera hangs straight above the target and sees exactly
// the map's rect, so the picture under the icons agrees with them; items that are hidden, part of
// the target or off the map are left out; guide lines are cut at the map's edges.
#include "tests/platform/core/RuntimeFixture.h"

#include "platform/camera/Camera.h"
#include "platform/minimap/MapItem.h"
#include "platform/minimap/Minimap.h"
#include "platform/minimap/MinimapLayout.h"
#include "platform/ui/ButtonView.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiRect.h"

#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/quaternion.hpp>

namespace {

// Away from the origin on every axis, so a camera or layout that left out the target's position
// would miss by a wide margin. The camera, expected 120 above, must come to y = 120.5 rather than
// 120.
constexpr glm::vec3 kTruckAt{100.0f, 0.5f, 50.0f};

// Builds the same small scene for every test: a truck, a map under a 1280 x 720 canvas, and a
// camera that this code ties to the map by nothing but its tag. Screen is reset both before and
// after, because its state is static and a full-screen or resized test would otherwise reach into
// the next one.
class MinimapViewTest : public RuntimeTest {
public:
    void SetUp() override {
        RuntimeTest::SetUp();
        Screen::reset();
        truck = rt_->createObject("Truck");
        truck->setPosition(kTruckAt);
        // A heading other than zero makes the turning map and the north-up map give different
        // pictures, so a test can tell them apart.
        truck->setEulerAngles({0.0f, 30.0f, 0.0f});
        Ref<SceneObject> ui = rt_->createObject("UI");
        Canvas& canvas = ui->add<Canvas>();
        canvas.referenceWidth = 1280;
        canvas.referenceHeight = 720;
        Ref<SceneObject> holder = rt_->createObject("MiniMap", ui);
        UiRect& r = holder->add<UiRect>();
        // With sizeDelta at zero the anchors alone size the map: (0.22 - 0.01) * 1280 wide and
        // (0.97 - 0.6) * 720 high. Screen y runs down from the top, so the box spans y 432 to
        // 698.4.
        r.anchorMin = {0.01f, 0.6f};
        r.anchorMax = {0.22f, 0.97f};
        r.sizeDelta = {0.0f, 0.0f};
        map = &holder->add<Minimap>();
        map->target = truck;
        camera = rt_->createObject("MiniMapCamera");
        camera->setTag("miniMapCamera");
        camera->add<Camera>();
        ensureUiSystem(*rt_);
    }
    void TearDown() override {
        Screen::reset();
        RuntimeTest::TearDown();
    }

    MapItem& addItem(const std::string& name, glm::vec3 at, Ref<SceneObject> parent = {}) {
        Ref<SceneObject> o = rt_->createObject(name, parent);
        o->setPosition(at);
        return o->add<MapItem>();
    }
    // Where the camera's picture shows a world point, in screen pixels of the map's box.
    glm::vec2 inPicture(glm::vec3 world) const {
        const glm::vec4 clip = camera->get<Camera>()->clipFromWorld() * glm::vec4(world, 1.0f);
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        const UiBox box = map->screenBox();
        // Clip y points up and screen y points down, hence 1 - ndc.y: ndc (0, 0) lands on the
        // centre of the box and ndc y = 1 on its top edge, box.min.y.
        return {box.min.x + (ndc.x + 1.0f) * 0.5f * box.size().x,
                box.min.y + (1.0f - ndc.y) * 0.5f * box.size().y};
    }
    // The default tolerance is in pixels, a twentieth of one, since the callers compare screen
    // points.
    static bool near(glm::vec2 a, glm::vec2 b, float eps = 0.05f) {
        return glm::all(glm::epsilonEqual(a, b, eps));
    }

    Ref<SceneObject> truck, camera;
    Minimap* map = nullptr;
};

struct ViewCase {
    bool rotateWithTarget;
    bool fullScreen;
};
class PictureAndIconsTest : public MinimapViewTest, public ::testing::WithParamInterface<ViewCase> {};

// Takes the same world points to the screen by two separate routes, the camera's matrix and the
// icon layout, and wants the same pixel from both. The frame has to run first so that the camera
// is in place; the layout is worked out on the call from the map's present state.
TEST_P(PictureAndIconsTest, TheCameraSeesWhatTheIconsAreLaidOutOn) {
    map->rotateWithTarget = GetParam().rotateWithTarget;
    map->fullScreen = GetParam().fullScreen;
    frames(1);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(camera->position(), kTruckAt + glm::vec3(0, 120, 0), 1e-3f)));
    EXPECT_NEAR(camera->forward().y, -1.0f, 1e-5f);
    const MinimapLayout layout = layoutMinimap(*map);
    // The furthest offset, (45, -110), is about 119 metres out, inside the 150 that the corner map
    // reaches, so the points stay on the map however it is turned.
    for (glm::vec3 offset :
         {glm::vec3(0.0f), glm::vec3(60, 0, 0), glm::vec3(-30, 0, 90), glm::vec3(45, 0, -110)}) {
        SCOPED_TRACE(offset.x + offset.z);
        EXPECT_TRUE(near(inPicture(kTruckAt + offset), layout.toScreen(*map, kTruckAt + offset)));
    }
}

// The four pairs of the two flags, as turning and full screen each change the layout and could
// disagree with the camera separately or together.
INSTANTIATE_TEST_SUITE_P(Views, PictureAndIconsTest,
                         ::testing::Values(ViewCase{true, false}, ViewCase{false, false},
                                           ViewCase{true, true}, ViewCase{false, true}));

TEST_F(MinimapViewTest, TheRangeReachesTheNearerEdgeAndTheTruckHeadsUp) {
    frames(1);
    const MinimapLayout layout = layoutMinimap(*map);
    // 1280 x 720: the rect is 268.8 x 266.4 pixels, so the height is the shorter side.
    EXPECT_NEAR(layout.box.min.x, 12.8f, 1e-3f);
    EXPECT_NEAR(layout.box.max.y, 698.4f, 1e-3f);
    // Half the height, 133.2 pixels, covers 150 metres, which is 0.888 pixels per metre. The point
    // 150 metres along the truck's own heading therefore lands exactly on the top edge, and
    // straight above the centre because the map turns with the truck.
    const glm::vec2 ahead = layout.toScreen(*map, kTruckAt + truck->forward() * 150.0f);
    EXPECT_NEAR(ahead.y, layout.box.min.y, 1e-3f);
    EXPECT_NEAR(ahead.x, layout.box.centre().x, 1e-3f);
    const glm::vec2 right = layout.toScreen(*map, kTruckAt + truck->right() * 50.0f);
    EXPECT_GT(right.x, layout.box.centre().x);
    ASSERT_TRUE(layout.hasArrow);
    // arrow[0] is the tip. Up the screen is negative y, so a truck heading up the map has its tip
    // 0.6 of arrowSize above the centre.
    EXPECT_TRUE(near(layout.arrow[0], layout.box.centre() + glm::vec2(0.0f, -0.6f * map->arrowSize)));

    // North up: the arrow turns instead, towards the truck's heading of 30 degrees east of north.
    map->rotateWithTarget = false;
    const MinimapLayout north = layoutMinimap(*map);
    const glm::vec2 tip = north.arrow[0] - north.box.centre();
    // Negating y makes the angle run clockwise from straight up, as a compass heading does: a tip
    // at (0.5, -0.866) gives atan2(0.5, 0.866), which is 30 degrees.
    EXPECT_NEAR(std::atan2(tip.x, -tip.y), glm::radians(30.0f), 1e-4f);
}

TEST_F(MinimapViewTest, FullScreenFillsTheScreenBarAMarginAndLooksFurther) {
    map->fullScreen = true;
    const MinimapLayout layout = layoutMinimap(*map);
    EXPECT_NEAR(layout.box.min.x, 10.8f, 1e-3f);
    EXPECT_NEAR(layout.box.max.x, 1280.0f - 10.8f, 1e-3f);
    EXPECT_NEAR(layout.box.max.y, 720.0f - 10.8f, 1e-3f);
    // The margins leave 698.4 pixels of height, the shorter side; half of that over 600 metres is
    // 0.582 pixels per metre, against 0.888 on the corner map. The reach is four times as far.
    EXPECT_NEAR(layout.pixelsPerMetre, (720.0f - 21.6f) / 2.0f / 600.0f, 1e-6f);
}

TEST_F(MinimapViewTest, ATapOnTheFullScreenMapThatNothingElseTakesLeavesFullScreen) {
    Ref<SceneObject> button = rt_->createObject("Pause", rt_->findPath("UI"));
    UiRect& r = button->add<UiRect>();
    // Anchor and pivot both at the top right corner put the button at x 1180 to 1280 and y 0 to
    // 100, so the first tap, at (1230, 50), hits its middle while also lying over the full-screen
    // map.
    r.anchorMin = r.anchorMax = {1.0f, 0.0f};
    r.pivot = {1.0f, 0.0f};
    r.sizeDelta = {100.0f, 100.0f};
    button->add<ImageView>();
    button->add<ButtonView>();
    frames(1);

    // The toggle comes before the anchors are collapsed, so the corner anchors are the ones in
    // force when full screen begins. Those are the ones expected back once it ends.
    map->ToggleFullScreen();
    map->rect()->anchorMin = map->rect()->anchorMax = glm::vec2(0.5f); // as the controller sizes it
    Input::clickAt(1230.0f, 50.0f); // the button over the map takes this one
    frames(3);
    EXPECT_TRUE(map->fullScreen);
    // The full-screen box begins at x = 10.8, so x = 5 falls in the margin.
    Input::clickAt(5.0f, 360.0f); // the screen's edge, outside the map
    frames(3);
    EXPECT_TRUE(map->fullScreen);
    Input::clickAt(640.0f, 360.0f);
    frames(3);
    EXPECT_FALSE(map->fullScreen);
    EXPECT_EQ(map->anchorMin(), glm::vec2(0.01f, 0.6f));
    EXPECT_EQ(map->anchorMax(), glm::vec2(0.22f, 0.97f));
    // A tap on the corner map does nothing of the kind.
    Input::clickAt(100.0f, 500.0f);
    // The tap at (100, 500) does lie within the corner box, x 12.8 to 281.6 and y 432 to 698.4, so
    // it is a hit on the map that must leave the flag alone.
    frames(3);
    EXPECT_FALSE(map->fullScreen);
}

TEST_F(MinimapViewTest, TheCameraStaysAboveTheTargetWhateverItHangsUnder) {
    // As a child of the truck the camera is carried and tilted along with it, so the frame after
    // the move has to put back both its place and its downward look.
    camera->setParent(truck, true);
    frames(1);
    truck->setPosition(kTruckAt + glm::vec3(200.0f, 0.0f, 0.0f));
    truck->setEulerAngles({8.0f, 75.0f, -4.0f}); // a tilted body must not tilt the map
    frames(1);
    EXPECT_TRUE(
        glm::all(glm::epsilonEqual(camera->position(), truck->position() + glm::vec3(0, 120, 0), 1e-3f)));
    EXPECT_NEAR(camera->forward().y, -1.0f, 1e-5f);
}

TEST_F(MinimapViewTest, OnlyItemsShownOnTheMapAndNotPartOfTheTargetGetIcons) {
    MapItem& pickup = addItem("Pickup", kTruckAt + glm::vec3(20, 0, 20));
    // Well within range, so being hidden is the one reason for it to be left out. Far, at 2000
    // metres, is the opposite case: shown, but off the map.
    MapItem& hidden = addItem("Hidden", kTruckAt + glm::vec3(-20, 0, 10));
    hidden.Hide();
    addItem("Far", kTruckAt + glm::vec3(2000, 0, 0));
    addItem("OnTruck", kTruckAt, truck); // the arrow stands for it
    MapItem& gone = addItem("Gone", kTruckAt + glm::vec3(5, 0, 5));
    pickup.color = {1, 0, 0, 1};
    pickup.size = 14;
    // The item is destroyed at once, so the reference must not be used from here on.
    gone.Remove();

    const MinimapLayout layout = layoutMinimap(*map);
    ASSERT_EQ(layout.icons.size(), 1u);
    EXPECT_EQ(layout.icons[0].item.get(), &pickup);
    EXPECT_TRUE(near(layout.icons[0].centre, layout.toScreen(*map, pickup.object().position())));
    EXPECT_EQ(layout.icons[0].colour, glm::vec4(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(layout.icons[0].size, 14.0f);

    // The two swap roles, which keeps the count at one; the identity check below is what shows
    // that the right item came and the right one went.
    hidden.Show();
    pickup.object().setActive(false);
    const MinimapLayout later = layoutMinimap(*map);
    ASSERT_EQ(later.icons.size(), 1u);
    EXPECT_EQ(later.icons[0].item.get(), &hidden);
}

TEST_F(MinimapViewTest, AMapWithNoRectOnScreenShowsNothing) {
    // Equal anchors with a zero sizeDelta give a box of no size. The item and the guide line are
    // both within range, so nothing but the empty box can keep them out.
    map->rect()->anchorMin = map->rect()->anchorMax = glm::vec2(0.5f); // as the full-screen anchors leave it
    addItem("Pickup", kTruckAt + glm::vec3(20, 0, 20));
    const MinimapLayout layout =
        layoutMinimap(*map, {{{kTruckAt, kTruckAt + glm::vec3(0, 0, 50)}, {1, 1, 1, 1}}});
    EXPECT_TRUE(layout.empty());
    EXPECT_TRUE(layout.icons.empty());
    EXPECT_TRUE(layout.lines.empty());
    EXPECT_FALSE(layout.hasArrow);
}

TEST_F(MinimapViewTest, GuideLinesAreCutAtTheEdgesIntoTheRunsThatShow) {
    map->rotateWithTarget = false;
    const glm::vec3 c = kTruckAt;
    // Out of the top, a long way round outside, back in from the bottom.
    const MapLine line{{c, c + glm::vec3(0, 0, 400), c + glm::vec3(400, 0, 400), c + glm::vec3(400, 0, -400),
                        c + glm::vec3(50, 0, -400), c + glm::vec3(50, 0, -10)},
                       {0, 1, 1, 1}};
    const MinimapLayout layout = layoutMinimap(*map, {line});
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_EQ(layout.lines[0].points.size(), 2u);
    EXPECT_TRUE(near(layout.lines[0].points[0], layout.box.centre()));
    EXPECT_NEAR(layout.lines[0].points[1].y, layout.box.min.y, 1e-3f);
    EXPECT_EQ(layout.lines[1].points.size(), 2u);
    EXPECT_NEAR(layout.lines[1].points[0].y, layout.box.max.y, 1e-3f);
    EXPECT_TRUE(near(layout.lines[1].points[1], layout.toScreen(*map, c + glm::vec3(50, 0, -10))));
    EXPECT_EQ(layout.lines[1].colour, glm::vec4(0, 1, 1, 1));
}

// wantA and wantB are read when visible is true and may be left blank otherwise.
struct ClipCase {
    const char* what;
    glm::vec2 a, b;
    bool visible;
    glm::vec2 wantA, wantB;
};
class ClipTest : public ::testing::TestWithParam<ClipCase> {};

TEST_P(ClipTest, SegmentsAreCutAtTheBox) {
    const ClipCase& c = GetParam();
    const UiBox box{{0, 0}, {100, 50}};
    glm::vec2 a = c.a, b = c.b;
    // clipSegment answers whether anything shows and trims a and b in place, which is why it works
    // on copies of the case's points.
    ASSERT_EQ(clipSegment(box, a, b), c.visible) << c.what;
    if (!c.visible) return;
    EXPECT_TRUE(glm::all(glm::epsilonEqual(a, c.wantA, 1e-4f))) << c.what;
    EXPECT_TRUE(glm::all(glm::epsilonEqual(b, c.wantB, 1e-4f))) << c.what;
}

// "Right through" keeps the stretch from a quarter to three quarters of the segment. Touching a
// single corner counts as visible, with both ends on (0, 0). "Past a corner" overlaps the box in x
// and in y taken separately, yet at x = 100 it is still at y = -10, so a test of bounds alone
// would wrongly keep it.
INSTANTIATE_TEST_SUITE_P(
    Segments, ClipTest,
    ::testing::Values(ClipCase{"inside", {10, 10}, {90, 40}, true, {10, 10}, {90, 40}},
                      ClipCase{"out of the right", {50, 25}, {150, 25}, true, {50, 25}, {100, 25}},
                      ClipCase{"right through", {-50, 25}, {150, 25}, true, {0, 25}, {100, 25}},
                      ClipCase{"across a corner", {-10, 10}, {10, -10}, true, {0, 0}, {0, 0}},
                      ClipCase{"beside it", {-10, 10}, {-10, 40}, false, {}, {}},
                      ClipCase{"along the top outside", {0, -5}, {100, -5}, false, {}, {}},
                      ClipCase{"past a corner", {90, -20}, {120, 10}, false, {}, {}}));

} // namespace
