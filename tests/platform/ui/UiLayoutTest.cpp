/*
 * Checks where UI elements land on the screen, the order they are drawn in and which one takes the
 * pointer. Most tests build canvases and elements in code with the fixture's helpers and then ask
 * UiLayout directly; the hit tests load JSON scenes instead. No frames are run in between, so the
 * answers must follow from the current state of the objects and the screen. Expected boxes are in
 * pixels on the 1280x720 default screen, with y growing downwards, unless a test sets another
 * size.
 */
#include "tests/platform/ui/UiTestSupport.h"

#include <cmath>

namespace {

::testing::AssertionResult sameBox(const UiBox& a, const UiBox& b) {
    // Boxes come out of float arithmetic, so corners within a thousandth of a pixel count as
    // equal.
    auto near = [](glm::vec2 x, glm::vec2 y) {
        return std::abs(x.x - y.x) < 1e-3f && std::abs(x.y - y.y) < 1e-3f;
    };
    if (near(a.min, b.min) && near(a.max, b.max)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << a.min.x << ", " << a.min.y << ")-(" << a.max.x << ", " << a.max.y << ") is not ("
           << b.min.x << ", " << b.min.y << ")-(" << b.max.x << ", " << b.max.y << ")";
}

class UiLayout_ : public UiFixture {};

TEST_F(UiLayout_, RectsFollowAnchorsPivotAndOffsets) {
    struct Case {
        const char* what;
        glm::vec2 anchorMin, anchorMax, pivot, position, size;
        UiBox screen;
    };
    // The size is the anchor span times the parent's size plus the size given here, and position
    // moves the pivot from its anchor point. Stretched with margins: 1280 - 40 = 1240 wide and 720
    // - 20 = 700 high, centred, so x runs from 20 to 1260 and y from 10 to 710. Moved down and
    // left: the centre is (640 - 300, 360 + 100) = (340, 460), and half of 200 by 80 on each side
    // gives (240, 420) to (440, 500).
    const Case cases[] = {
        {"centred by default",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 100},
         {{590, 310}, {690, 410}}},
        {"pinned to the top-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {200, 50}, {{10, 20}, {210, 70}}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {{20, 10}, {1260, 710}}},
        {"a strip along the bottom", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 120}, {{0, 600}, {1280, 720}}},
        {"pivot on the right edge",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {1, 0.5f},
         {0, 0},
         {100, 100},
         {{540, 310}, {640, 410}}},
        {"moved down and left",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {-300, 100},
         {200, 80},
         {{240, 420}, {440, 500}}},
    };
    SceneObject& root = canvas("Canvas");
    for (const Case& c : cases) {
        SceneObject& e = element(root, c.what, c.position, c.size);
        UiRect& r = *e.get<UiRect>();
        r.anchorMin = c.anchorMin;
        r.anchorMax = c.anchorMax;
        r.pivot = c.pivot;
        auto box = UiLayout::screenRect(e);
        // Stops here when there is no rectangle, because the next line dereferences it.
        ASSERT_TRUE(box) << c.what;
        EXPECT_TRUE(sameBox(*box, c.screen)) << c.what;
    }
}

TEST_F(UiLayout_, ScaleActsAboutThePivotOnTheWholeSubtree) {
    SceneObject& root = canvas("Canvas");
    SceneObject& page = element(root, "Page", {0, 0}, {400, 200});
    // Half of 400 by 200 is 200 by 100 about the centre (640, 360), which gives (540, 310) to
    // (740, 410).
    page.get<UiRect>()->scale = {0.5f, 0.5f};
    SceneObject& corner = element(page, "Corner", {0, 0}, {100, 50});
    UiRect& c = *corner.get<UiRect>();
    // Anchors and pivot at zero pin the child to the page's top-left corner. The page's scale
    // halves its 100 by 50 to 50 by 25, so it ends at (590, 335).
    c.anchorMin = c.anchorMax = c.pivot = {0, 0};
    SceneObject& plain = *rt_->createObject("Plain", page.self()); // no UiRect: the parent's rect

    EXPECT_TRUE(sameBox(*UiLayout::screenRect(page), {{540, 310}, {740, 410}}));
    EXPECT_TRUE(sameBox(*UiLayout::screenRect(corner), {{540, 310}, {590, 335}}));
    EXPECT_TRUE(sameBox(*UiLayout::screenRect(plain), {{540, 310}, {740, 410}}));
}

TEST_F(UiLayout_, CanvasScalesWithTheScreen) {
    struct Case {
        int width, height;
        float match;
        float scale;
    };
    // The scale compares the screen with 1280x720. For 1920x720 the width ratio is 1.5 and the
    // height ratio 1: match 0 takes the width, match 1 the height, and 0.5 gives the geometric
    // mean, the square root of 1.5 * 1, about 1.22.
    const Case cases[] = {
        {1280, 720, 0.5f, 1.0f}, {2560, 1440, 0.5f, 2.0f},           {1920, 720, 0.0f, 1.5f},
        {1920, 720, 1.0f, 1.0f}, {1920, 720, 0.5f, std::sqrt(1.5f)}, {640, 360, 0.5f, 0.5f},
    };
    SceneObject& root = canvas("Canvas");
    Canvas& cv = *root.get<Canvas>();
    SceneObject& e = element(root, "Box", {0, 0}, {100, 100});
    for (const Case& c : cases) {
        // The layout reads the screen size when asked, so no frame is needed after the change.
        Screen::setSize(c.width, c.height);
        cv.matchWidthOrHeight = c.match;
        EXPECT_NEAR(cv.scaleFactor(), c.scale, 1e-5f) << c.width << "x" << c.height << " match " << c.match;
        // The box stays centred and keeps its size in layout units.
        UiBox b = *UiLayout::screenRect(e);
        EXPECT_NEAR(b.centre().x, c.width / 2.0f, 1e-3f);
        EXPECT_NEAR(b.size().x, 100.0f * c.scale, 1e-3f);
    }
}

TEST_F(UiLayout_, OnlyObjectsBelowACanvasHaveARect) {
    // It has a UiRect but no canvas above it, so there is nothing to lay it out against.
    SceneObject& loose = *rt_->createObject("Loose");
    loose.add<UiRect>();
    EXPECT_FALSE(UiLayout::screenRect(loose));
}

TEST_F(UiLayout_, DrawOrderFollowsSortOrderThenTheTree) {
    // Created first but with the higher sort order, so it has to come out last.
    SceneObject& top = canvas("Top", 5);
    SceneObject& base = canvas("Base", 0);
    SceneObject& a = element(base, "A", {0, 0}, {10, 10});
    element(a, "A1", {0, 0}, {10, 10});
    element(base, "B", {0, 0}, {10, 10});
    element(top, "T", {0, 0}, {10, 10}).get<UiRect>()->alpha = 0.5f;
    SceneObject& hidden = element(base, "Hidden", {0, 0}, {10, 10});
    hidden.setActive(false);
    a.get<UiRect>()->alpha = 0.5f;

    std::vector<std::string> order;
    std::vector<float> alphas;
    for (const UiPlacement& p : UiLayout::drawOrder()) {
        order.push_back(p.object->path());
        alphas.push_back(p.alpha);
    }
    // Within a canvas a parent comes before its children and a child's subtree before the next
    // sibling. The canvas objects are listed themselves, and the inactive element is left out.
    EXPECT_EQ(order, (std::vector<std::string>{"Base", "Base/A", "Base/A/A1", "Base/B", "Top", "Top/T"}));
    // Alpha passes down the tree: A1 sets none of its own and gets 0.5 from A, while B, a sibling
    // of A, stays at 1.
    EXPECT_EQ(alphas, (std::vector<float>{1, 0.5f, 0.5f, 1, 1, 0.5f}));
}

// What takes a click at the centre, for a few arrangements of a button and what may cover it.
TEST_F(UiLayout_, HitTestingFindsTheTopmostElementThatTakesThePointer) {
    struct Case {
        const char* what;
        const char* scene; // objects under the canvas "C"; the button "C/Button" is always there
        const char* hit;   // path of the object hit, "" for none
    };
    const char* button = R"({"name": "Button", "components": [{"type": "UiRect"}, {"type": "ButtonView"}]})";
    // The extra object follows the button in the child list, so it is drawn above it and is asked
    // first. In the last row the cover is moved 50 to the left so that its right edge falls on x
    // 640, the clicked point; a point on that edge does not count as inside.
    const Case cases[] = {
        {"the button alone", "", "C/Button"},
        {"a later sibling covers it",
         R"({"name": "Cover", "components": [{"type": "UiRect"}, {"type": "ImageView"}]})", "C/Cover"},
        {"a label lets clicks through",
         R"({"name": "Text", "components": [{"type": "UiRect"}, {"type": "Label"}]})", "C/Button"},
        {"a label that asks for clicks takes them",
         R"({"name": "Text", "components": [{"type": "UiRect"}, {"type": "Label", "fields": {"raycastTarget": true}}]})",
         "C/Text"},
        {"a disabled image lets clicks through",
         R"({"name": "Cover", "components": [{"type": "UiRect"}, {"type": "ImageView", "enabled": false}]})",
         "C/Button"},
        {"an image without raycast lets clicks through",
         R"({"name": "Cover", "components": [{"type": "UiRect"}, {"type": "ImageView", "fields": {"raycastTarget": false}}]})",
         "C/Button"},
        {"an inactive cover is not there",
         R"({"name": "Cover", "active": false, "components": [{"type": "UiRect"}, {"type": "ImageView"}]})",
         "C/Button"},
        {"a cover elsewhere does not matter",
         R"({"name": "Cover", "components": [{"type": "UiRect", "fields": {"anchoredPosition": [300, 0]}}, {"type": "ImageView"}]})",
         "C/Button"},
        {"a cover that only touches the edge does not matter",
         R"({"name": "Cover", "components": [{"type": "UiRect", "fields": {"anchoredPosition": [-50, 0]}}, {"type": "ImageView"}]})",
         "C/Button"},
    };
    for (const Case& c : cases) {
        // The comma is added only when there is an extra object, as a trailing one would not be
        // valid JSON.
        std::string children = std::string(button) + (*c.scene ? std::string(", ") + c.scene : "");
        loadJson(R"({"objects": [{"name": "C", "components": [{"type": "Canvas"}], "children": [)" +
                 children + "]}]}");
        Ref<SceneObject> hit = UiLayout::hitTest({640, 360});
        EXPECT_EQ(hit ? hit->path() : std::string(), c.hit) << c.what;
    }
}

TEST_F(UiLayout_, HigherSortOrderIsOnTopWhateverTheSceneOrder) {
    loadJson(R"({"objects": [
        {"name": "Over", "components": [{"type": "Canvas", "fields": {"sortOrder": 2}}],
         "children": [{"name": "Shade", "components": [{"type": "UiRect"}, {"type": "ImageView"}]}]},
        {"name": "Under", "components": [{"type": "Canvas"}],
         "children": [{"name": "Button", "components": [{"type": "UiRect"}, {"type": "ButtonView"}]}]}]})");
    EXPECT_EQ(UiLayout::hitTest({640, 360})->path(), "Over/Shade");
    // Now below the other canvas. The new order counts at once, with no frame run in between.
    obj("Over").get<Canvas>()->sortOrder = -1;
    EXPECT_EQ(UiLayout::hitTest({640, 360})->path(), "Under/Button");
    // With the upper canvas inactive its button is out of the way, and the click falls through to
    // the lower one.
    obj("Under").setActive(false);
    EXPECT_EQ(UiLayout::hitTest({640, 360})->path(), "Over/Shade");
}

} // namespace
