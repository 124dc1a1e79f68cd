// A mesh is its object's box for the visibility test: the window draws only what a camera sees,
// and the object's components hear onVisible / onInvisible as they would for a VisibleBounds.
#include "tests/platform/core/RuntimeFixture.h"

#include "platform/camera/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RoadPaths.h"
#include "platform/render/RoadRenderer.h"

namespace {

class SeenCounter : public Component {
public:
    int visible = 0, invisible = 0;

protected:
    void onVisible() override { ++visible; }
    void onInvisible() override { ++invisible; }
};

// Roads given in code, standing in for the game's road network.
class FixedRoads : public Component, public RoadPaths {
public:
    std::vector<std::vector<glm::vec3>> paths;
    std::vector<std::vector<glm::vec3>> roadPaths() const override { return paths; }
};

} // namespace
REGISTER_COMPONENT(SeenCounter);
REGISTER_COMPONENT(FixedRoads);

namespace {
class MeshVisibilityTest : public RuntimeTest {
public:
    void SetUp() override {
        RuntimeTest::SetUp();
        // At the origin, looking along +z.
        Ref<SceneObject> cam = rt_->createObject("Camera");
        camera = &cam->add<Camera>();
    }
    MeshRenderer& addMesh(const std::string& name, glm::vec3 at, glm::vec3 size = glm::vec3(1)) {
        Ref<SceneObject> o = rt_->createObject(name);
        o->setPosition(at);
        o->add<SeenCounter>();
        MeshRenderer& m = o->add<MeshRenderer>();
        m.size = size;
        return m;
    }
    Camera* camera = nullptr;
};
} // namespace

TEST_F(MeshVisibilityTest, MeshInViewIsSeenAndOneBehindIsNot) {
    MeshRenderer& ahead = addMesh("Ahead", {0, 0, 20});
    MeshRenderer& behind = addMesh("Behind", {0, 0, -20});
    EXPECT_FALSE(ahead.seen()); // nothing is seen before the first pass
    frames(1);
    EXPECT_TRUE(ahead.seen());
    EXPECT_FALSE(behind.seen());
    EXPECT_EQ(ahead.get<SeenCounter>()->visible, 1);
    EXPECT_EQ(behind.get<SeenCounter>()->visible, 0);
}

TEST_F(MeshVisibilityTest, TheShapesOffsetAndSizeAreWhatIsTested) {
    // The object's origin is far off to the side; its shape reaches back into view.
    MeshRenderer& wide = addMesh("Wide", {200, 0, 20}, {420, 1, 1});
    MeshRenderer& shifted = addMesh("Shifted", {200, 0, 20});
    shifted.center = {-200, 0, 0};
    MeshRenderer& small = addMesh("Small", {200, 0, 20});
    frames(1);
    EXPECT_TRUE(wide.seen());
    EXPECT_TRUE(shifted.seen());
    EXPECT_FALSE(small.seen());
}

TEST_F(MeshVisibilityTest, SwitchedOffMeshCountsAsUnseen) {
    MeshRenderer& m = addMesh("Lamp", {0, 0, 20});
    frames(1);
    ASSERT_TRUE(m.seen());
    m.setEnabled(false);
    frames(1);
    EXPECT_FALSE(m.seen());
    EXPECT_EQ(m.get<SeenCounter>()->invisible, 1);
    camera->setEnabled(false);
    m.setEnabled(true);
    frames(1);
    EXPECT_FALSE(m.seen()) << "no enabled camera sees anything";
}

TEST_F(RuntimeTest, RoadRendererLaysItsRibbonAlongTheRoadsBesideIt) {
    Ref<SceneObject> roads = rt_->createObject("Roads");
    roads->setPosition({1000, 0, 0});
    auto& source = roads->add<FixedRoads>();
    source.paths = {{{0, 0, 0}, {50, 0, 0}}, {{0, 0, 0}, {0, 0, 50}}};
    RoadRenderer& r = roads->add<RoadRenderer>();
    r.width = 6;
    r.laneMarkings = false;
    const RibbonMesh m = r.ribbon();
    ASSERT_EQ(m.triangleCount(), 4u);
    for (const RibbonVertex& v : m.vertices) // in world space: moved with the object
        EXPECT_GE(v.position.x, 1000.0f - 3.0f - 1e-3f);

    Ref<SceneObject> bare = rt_->createObject("NoRoads");
    EXPECT_EQ(bare->add<RoadRenderer>().ribbon().triangleCount(), 0u);
}
