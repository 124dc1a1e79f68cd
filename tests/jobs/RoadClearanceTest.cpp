// Nothing solid stands where a truck drives: every contact costs goods, so the buildings and props
// that have colliders keep clear of the roads, and further clear of the places where a truck stops
// or turns round (the ends of the roads, the job boards, the pickup and drop points).
#include "JobsFixture.h"
#include "driving/RoadNetwork.h"
#include "jobs/MissionSelectTrigger.h"
#include "jobs/NewGameManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace {

// A road's half width and the room a truck with a trailer needs beside it, and the room to stop
// and to turn round on full lock at a place.
constexpr float kRoadClearance = 12.0f;
constexpr float kPlaceClearance = 25.0f;

glm::vec2 ground(glm::vec3 p) {
    return {p.x, p.z};
}

float pointSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::distance(p, a + ab * t);
}

bool segmentsCross(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d) {
    auto side = [](glm::vec2 o, glm::vec2 p, glm::vec2 q) { return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x); };
    return side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0;
}

// The collider's footprint on the ground: its box's corners, as the world has turned it.
struct Footprint {
    std::array<glm::vec2, 4> corners;
    bool contains(glm::vec2 p) const {
        bool in = true;
        for (int i = 0; i < 4; ++i) {
            const glm::vec2 a = corners[i], b = corners[(i + 1) % 4];
            in = in && (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) >= 0;
        }
        return in;
    }
    float distanceTo(glm::vec2 a, glm::vec2 b) const {
        if (contains(a) || contains(b)) return 0.0f;
        float d = 1e9f;
        for (int i = 0; i < 4; ++i) {
            const glm::vec2 c = corners[i], e = corners[(i + 1) % 4];
            if (segmentsCross(a, b, c, e)) return 0.0f;
            d = std::min({d, pointSegment(c, a, b), pointSegment(a, c, e), pointSegment(b, c, e)});
        }
        return d;
    }
};

Footprint footprintOf(const BoxCollider& box) {
    const SceneObject& o = box.object();
    const glm::vec3 h = box.size * 0.5f;
    // Counter-clockwise seen from above (+x east, +z north) whatever the turn about y.
    const glm::vec3 local[4] = {{-h.x, 0, -h.z}, {-h.x, 0, h.z}, {h.x, 0, h.z}, {h.x, 0, -h.z}};
    Footprint f;
    for (int i = 0; i < 4; ++i)
        f.corners[static_cast<size_t>(i)] = ground(o.transformPoint(box.center + local[i]));
    // Keep the winding the contains() test expects.
    const glm::vec2 u = f.corners[1] - f.corners[0], v = f.corners[2] - f.corners[1];
    if (u.x * v.y - u.y * v.x < 0) std::reverse(f.corners.begin(), f.corners.end());
    return f;
}

bool underABody(const SceneObject& o) {
    for (Ref<SceneObject> p = o.self(); p; p = p->parent())
        if (p->get<RigidBody>()) return true;
    return false;
}

class RoadClearanceTest : public JobsTest {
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

} // namespace

TEST_F(RoadClearanceTest, SolidSceneryKeepsClearOfRoadsAndStoppingPlaces) {
    const RoadNetwork* roads = rt_->find<RoadNetwork>();
    ASSERT_NE(roads, nullptr);
    std::vector<glm::vec2> places;
    for (const Road& r : roads->roads) {
        places.push_back(ground(r.points.front()));
        places.push_back(ground(r.points.back()));
    }
    for (MissionSelectTrigger* board : rt_->findAll<MissionSelectTrigger>(true))
        places.push_back(ground(board->object().position()));
    for (const GameLevels& city : NewGameManager::instance->_gmMissionsLevels)
        for (const Missions& m : city._missions) {
            places.push_back(ground(m._pickUpPoint));
            places.push_back(ground(m._dropPoint));
        }

    int checked = 0;
    for (BoxCollider* box : rt_->findAll<BoxCollider>(true)) {
        if (box->isTrigger || underABody(box->object())) continue;
        ++checked;
        const Footprint f = footprintOf(*box);
        for (const Road& r : roads->roads)
            for (size_t i = 0; i + 1 < r.points.size(); ++i) {
                const float d = f.distanceTo(ground(r.points[i]), ground(r.points[i + 1]));
                EXPECT_GE(d, kRoadClearance) << box->object().path() << " stands " << d << " m from " << r.name;
            }
        for (glm::vec2 p : places) {
            const float d = f.distanceTo(p, p);
            EXPECT_GE(d, kPlaceClearance) << box->object().path() << " stands " << d << " m from the place at ("
                                          << p.x << ", " << p.y << ")";
        }
    }
    EXPECT_GT(checked, 0) << "the towns have buildings a truck can run into";
}
