// The minimap camera's manager: it finds the camera by its tag at start and, when the scene asks,
// hangs it under the truck's body where it stands, so it travels with the truck from then on.
#include "cameras/MiniMapManager.h"
#include "tests/cameras/ShowcaseFixture.h"

namespace {

class MiniMapManagerTest : public ShowcaseFixture, public ::testing::Test {
protected:
    void SetUp() override { makeRuntime(); }
    void TearDown() override { dropRuntime(); }

    Ref<SceneObject> addMapCamera() {
        Ref<SceneObject> cam = rt->createObject("MiniMapCamera");
        cam->setTag("miniMapCamera");
        cam->setPosition({10.0f, 120.0f, 5.0f});
        cam->setEulerAngles({90.0f, 30.0f, 0.0f});
        return cam;
    }
    Ref<SceneObject> addTruckBody() {
        Ref<SceneObject> truck = rt->createObject("Truck");
        truck->setPosition({8.0f, 0.5f, 4.0f});
        truck->setEulerAngles({0.0f, 45.0f, 0.0f});
        Ref<SceneObject> body = rt->createObject("Body", truck);
        body->setTag("mainTruck");
        body->setLocalPosition({0.0f, 1.1f, 0.5f});
        return body;
    }
    MiniMapManager& addManager() { return rt->createObject("MiniMapManager")->add<MiniMapManager>(); }
};

TEST_F(MiniMapManagerTest, TheCameraGoesUnderTheTruckKeepingWhereItIs) {
    Ref<SceneObject> cam = addMapCamera();
    Ref<SceneObject> body = addTruckBody();
    MiniMapManager& m = addManager();
    frames(1);
    EXPECT_EQ(m._mapCamera, cam);

    const glm::vec3 at = cam->position();
    const glm::quat turned = cam->rotation();
    rt->callOperation(m.object(), "SetCameraChild", {}); // as the scene's binding calls it
    EXPECT_EQ(m._mainTruck, body);
    EXPECT_EQ(cam->parent(), body);
    EXPECT_TRUE(near(cam->position(), at));
    EXPECT_NEAR(std::fabs(glm::dot(cam->rotation(), turned)), 1.0f, 1e-5f);

    // From now on it travels with the truck.
    body->parent()->setPosition(body->parent()->position() + glm::vec3(100.0f, 0.0f, 0.0f));
    EXPECT_TRUE(near(cam->position(), at + glm::vec3(100.0f, 0.0f, 0.0f)));
}

TEST_F(MiniMapManagerTest, WithoutACameraOrATruckThereIsNothingToAttach) {
    MiniMapManager& m = addManager();
    frames(1);
    m.SetCameraChild(); // neither
    EXPECT_FALSE(m._mapCamera);

    Ref<SceneObject> body = addTruckBody();
    m.SetCameraChild(); // a truck, no camera
    EXPECT_EQ(m._mainTruck, body);

    Ref<SceneObject> cam = addMapCamera();
    body->parent()->setActive(false); // a camera, but the truck is put away
    m._mapCamera = cam;
    m.SetCameraChild();
    EXPECT_FALSE(m._mainTruck);
    EXPECT_FALSE(cam->parent());
}

} // namespace
