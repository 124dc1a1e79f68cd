// What the driving scene shows of its trucks and trailers: every lamp the truck switches glows
// when lit, and every trailer type, on the truck and waiting at a pickup, shows a body of its own.
#include "JobsFixture.h"
#include "core/PlayManager.h"
#include "garage/TrailerManager.h"
#include "menus/LightManager.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/VehicleController.h"

#include <set>

namespace {

class DrivingSceneLookTest : public JobsTest {
public:
    void SetUp() override {
        JobsTest::SetUp();
        boot(gameData());
        PhysicsWorld::install(*rt_);
        store().setInt("Preview", 0);
        rt_->loadNow(1);
        frames(1);
    }
};

// The meshes drawn below an object as things stand: active ones, on active objects.
std::vector<const MeshRenderer*> drawnBelow(const SceneObject& o) {
    std::vector<const MeshRenderer*> out;
    for (MeshRenderer* m : o.getAllInChildren<MeshRenderer>(false))
        if (m->enabled() && m->object().activeInHierarchy()) out.push_back(m);
    return out;
}

// What a body looks like, roughly: its shapes and sizes, so two types can be told apart.
std::multiset<std::string> lookOf(const std::vector<const MeshRenderer*>& meshes) {
    std::multiset<std::string> out;
    for (const MeshRenderer* m : meshes)
        out.insert(m->shape + std::to_string(int(m->size.x * 10)) + "x" + std::to_string(int(m->size.y * 10)));
    return out;
}

} // namespace

TEST_F(DrivingSceneLookTest, EveryLampTheTruckSwitchesGlowsWhenLit) {
    for (Ref<SceneObject> truck : PlayManager::instance->playerTruck) {
        ASSERT_TRUE(truck);
        SCOPED_TRACE(truck->path());
        std::vector<Ref<SceneObject>> lamps = truck->get<VehicleController>()->lamps;
        const LightManager* indicators = truck->get<LightManager>();
        ASSERT_NE(indicators, nullptr);
        lamps.insert(lamps.end(), indicators->LightLeft.begin(), indicators->LightLeft.end());
        lamps.insert(lamps.end(), indicators->LightRight.begin(), indicators->LightRight.end());
        ASSERT_GE(lamps.size(), 6u);
        for (const Ref<SceneObject>& lamp : lamps) {
            ASSERT_TRUE(lamp);
            const MeshRenderer* glow = lamp->get<MeshRenderer>();
            ASSERT_NE(glow, nullptr) << lamp->path() << " has nothing to light";
            EXPECT_TRUE(glow->emissive) << lamp->path();
            EXPECT_FALSE(lamp->activeSelf()) << lamp->path() << " is lit before anything switched it on";
        }
    }
}

TEST_F(DrivingSceneLookTest, EveryTrailerTypeShowsItsOwnBody) {
    std::vector<TrailerManager*> rigs = rt_->findAll<TrailerManager>(true);
    ASSERT_GE(rigs.size(), 5u); // the trucks' own and the four waiting at the pickups
    for (TrailerManager* rig : rigs) {
        SCOPED_TRACE(rig->object().path());
        ASSERT_EQ(rig->PlayerLoader.size(), 4u);
        std::vector<std::multiset<std::string>> looks;
        for (int type = 0; type < 4; ++type) {
            const Ref<SceneObject>& load = rig->PlayerLoader[static_cast<size_t>(type)];
            ASSERT_TRUE(load);
            // Shown with its parents as a job would show it.
            for (Ref<SceneObject> p = load; p; p = p->parent())
                p->setActive(true);
            rig->GetTrailer(type);
            const auto meshes = drawnBelow(*load);
            EXPECT_FALSE(meshes.empty()) << "trailer type " << type << " shows nothing";
            looks.push_back(lookOf(meshes));
        }
        for (int a = 0; a < 4; ++a)
            for (int b = a + 1; b < 4; ++b)
                EXPECT_NE(looks[static_cast<size_t>(a)], looks[static_cast<size_t>(b)])
                    << "trailer types " << a << " and " << b << " look the same";
    }
}
