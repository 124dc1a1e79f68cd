// The minimap's list of items and where they sit on it: items join whichever of the two is created
// first, hide and show at once, and go for good at once when removed.
#include "tests/platform/core/RuntimeFixture.h"

#include "platform/minimap/MapItem.h"
#include "platform/minimap/Minimap.h"
#include "platform/ui/UiRect.h"

#include <glm/gtc/quaternion.hpp>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {
class MinimapTest : public RuntimeTest {
public:
    MapItem& addItem(const std::string& name, glm::vec3 at = {}) {
        Ref<SceneObject> o = rt_->createObject(name);
        o->setPosition(at);
        return o->add<MapItem>();
    }
    Minimap& addMap() {
        Ref<SceneObject> o = rt_->createObject("MiniMap");
        o->add<UiRect>();
        return o->add<Minimap>();
    }
};
} // namespace

TEST_F(MinimapTest, ItemsJoinWhicheverComesFirst) {
    MapItem& early = addItem("PickPoint");
    Minimap& map = addMap();
    MapItem& late = addItem("DropMarker");
    EXPECT_THAT(map.liveItems(), ElementsAre(&early, &late));
}

TEST_F(MinimapTest, HideAndShowKeepTheItemOnTheMap) {
    Minimap& map = addMap();
    MapItem& item = addItem("PickPoint");
    item.Hide();
    EXPECT_FALSE(item.shown);
    EXPECT_THAT(map.liveItems(), ElementsAre(&item));
    item.Show();
    EXPECT_TRUE(item.shown);
}

TEST_F(MinimapTest, RemoveTakesTheItemOffAtOnce) {
    Minimap& map = addMap();
    MapItem& item = addItem("DropMarker");
    Ref<MapItem> handle = item.self<MapItem>();
    rt_->callOperation(item.object(), "Remove", {}); // as a scene binding would
    EXPECT_FALSE(handle);                           // before the end of the frame
    EXPECT_THAT(map.liveItems(), IsEmpty());
    EXPECT_TRUE(rt_->findPath("DropMarker")); // the marker object itself stays
    frames(1);
    EXPECT_THAT(map.liveItems(), IsEmpty());
}

TEST_F(MinimapTest, InactiveItemsLeaveAndComeBack) {
    Minimap& map = addMap();
    MapItem& item = addItem("PickPoint");
    item.object().setActive(false);
    EXPECT_THAT(map.liveItems(), IsEmpty());
    item.object().setActive(true);
    EXPECT_THAT(map.liveItems(), ElementsAre(&item));
}

TEST_F(MinimapTest, PositionsTurnWithTheTarget) {
    Minimap& map = addMap();
    map.range = 100;
    Ref<SceneObject> truck = rt_->createObject("Truck");
    truck->setPosition({10, 0, 10});
    truck->setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0))); // heading +x
    map.target = truck;
    MapItem& ahead = addItem("Ahead", {60, 0, 10});
    MapItem& right = addItem("Right", {10, 0, -40}); // the truck's right is -z
    EXPECT_NEAR(map.mapPosition(ahead).x, 0.0f, 1e-5f);
    EXPECT_NEAR(map.mapPosition(ahead).y, 0.5f, 1e-5f);
    EXPECT_NEAR(map.mapPosition(right).x, 0.5f, 1e-5f);
    EXPECT_NEAR(map.mapPosition(right).y, 0.0f, 1e-5f);
    map.rotateWithTarget = false; // north up: world +z is up the map
    EXPECT_NEAR(map.mapPosition(ahead).x, 0.5f, 1e-5f);
}

TEST_F(MinimapTest, AnchorsAreTheElementsAndFullScreenIsTheMapsOwnFlag) {
    Minimap& map = addMap();
    map.setAnchors({0.7f, 0.6f}, {0.95f, 0.95f});
    EXPECT_EQ(map.object().get<UiRect>()->anchorMin, glm::vec2(0.7f, 0.6f));
    EXPECT_EQ(map.anchorMax(), glm::vec2(0.95f, 0.95f));
    rt_->callOperation(map.object(), "ToggleFullScreen", {});
    EXPECT_TRUE(map.fullScreen);
}
