#include "jobs/RouteGuide.h"

#include "core/PlayManager.h"
#include "driving/RoadNetwork.h"
#include "garage/TrailerManager.h"
#include "jobs/MissionSelectTrigger.h"
#include "jobs/NewGameManager.h"
#include "platform/render/GuideLine.h"

#include <glm/geometric.hpp>
#include <limits>

REGISTER_COMPONENT(RouteGuide);

const std::vector<glm::vec3> RouteGuide::kNoPoints;

namespace {
// A target that moves less than this is the same target: the way to it stays.
constexpr float kSameTargetMetres = 1.0f;

glm::vec3 nearestOnSegment(glm::vec3 p, glm::vec3 a, glm::vec3 b) {
    const glm::vec3 d = b - a;
    const float len2 = glm::dot(d, d);
    if (len2 <= 0.0f) return a;
    return a + glm::clamp(glm::dot(p - a, d) / len2, 0.0f, 1.0f) * d;
}

// Distance on the ground: the way lies on the road, the truck's origin a little above it.
float flatDistance(glm::vec3 a, glm::vec3 b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}
} // namespace

void RouteGuide::describe(ComponentType<RouteGuide>& t) {
    t.field("offRouteDistance", &RouteGuide::offRouteDistance)
        .field("retrySeconds", &RouteGuide::retrySeconds)
        .field("roads", &RouteGuide::roads)
        .field("line", &RouteGuide::line);
}

void RouteGuide::onCreate() {
    if (line) return;
    GuideLine* own = get<GuideLine>();
    line = (own ? *own : object().add<GuideLine>()).self<GuideLine>();
}

const std::vector<glm::vec3>& RouteGuide::points() const {
    return line ? line->points() : kNoPoints;
}

glm::vec4 RouteGuide::colour() const {
    return line ? line->colour : glm::vec4(0.0f);
}

bool RouteGuide::visible() const {
    return line && line->drawn();
}

const RoadNetwork* RouteGuide::network() const {
    if (roads) return roads.get();
    return findComponent<RoadNetwork>();
}

const SceneObject* RouteGuide::truck() const {
    const PlayManager* pm = PlayManager::instance.get();
    return pm ? pm->playerIns.get() : nullptr;
}

RouteGuide::Target RouteGuide::nextTarget() const {
    const PlayManager* pm = PlayManager::instance.get();
    const SceneObject* player = truck();
    if (!pm || !player) return {};

    if (!pm->MissionActive) {
        // The nearest by road of the boards that take a truck now; a board no road reaches is
        // no way to show.
        // The board chosen stays the target while it takes a truck, so the choice is not weighed
        // again every frame as the truck passes other boards.
        if (target_.leg == Leg::Board && target_.object && target_.object->activeInHierarchy())
            if (const MissionSelectTrigger* chosen = target_.object->get<MissionSelectTrigger>();
                chosen && chosen->isActiveAndEnabled())
                return target_;
        const RoadNetwork* net = network();
        if (!net) return {};
        Target best;
        float bestLength = std::numeric_limits<float>::infinity();
        for (MissionSelectTrigger* board : findComponents<MissionSelectTrigger>()) {
            if (!board->isActiveAndEnabled()) continue;
            const glm::vec3 at = board->object().position();
            const std::vector<glm::vec3> way = net->route(player->position(), at);
            if (way.empty()) continue;
            const float length = RoadNetwork::length(way);
            if (length < bestLength) {
                bestLength = length;
                best = {Leg::Board, at, board->object().self()};
            }
        }
        return best;
    }

    const NewGameManager* jobs = NewGameManager::instance.get();
    const Missions* job = jobs ? jobs->activeJob() : nullptr;
    if (!job) return {};
    const TrailerManager* trailer = player->get<TrailerManager>();
    const bool hitched = trailer && trailer->Trailer && trailer->Trailer->activeInHierarchy();
    const int city = jobs->_currentCityNo;
    if (!hitched && city >= 0 && static_cast<size_t>(city) < pm->PickPoints.size())
        if (const Ref<SceneObject>& pickup = pm->PickPoints[static_cast<size_t>(city)];
            pickup && pickup->activeInHierarchy())
            return {Leg::Pickup, pickup->position(), pickup};
    return {Leg::Drop, job->_dropPoint, {}};
}

bool RouteGuide::sameTarget(const Target& t) const {
    return t.leg == target_.leg && t.object == target_.object &&
           glm::distance(t.position, target_.position) < kSameTargetMetres;
}

void RouteGuide::plan(const Target& t, glm::vec3 from) {
    target_ = t;
    way_.clear();
    passed_ = 0;
    onWay_ = from;
    const RoadNetwork* net = network();
    if (t.leg == Leg::None || !net) return;
    ++plans_;
    std::vector<glm::vec3> way = net->route(from, t.position);
    if (way.empty()) {
        nextTry_ = GameClock::time() + retrySeconds;
        return;
    }
    // The road starts at its point nearest the truck, which may lie some way off: the line starts
    // at the truck itself and joins the road there.
    if (flatDistance(way.front(), from) > 0.0f) way.insert(way.begin(), from);
    way_ = std::move(way);
}

bool RouteGuide::follow(glm::vec3 at) {
    if (way_.size() < 2) return true;
    // Look ahead from the segment the truck was on: the way may pass near itself further on (a road
    // out and back), and the truck is only ever further along it.
    size_t best = passed_;
    glm::vec3 bestPoint = nearestOnSegment(at, way_[passed_], way_[passed_ + 1]);
    float bestDistance = flatDistance(at, bestPoint);
    for (size_t i = passed_ + 1; i + 1 < way_.size(); ++i) {
        const glm::vec3 p = nearestOnSegment(at, way_[i], way_[i + 1]);
        const float d = flatDistance(at, p);
        if (d < bestDistance) {
            best = i;
            bestPoint = p;
            bestDistance = d;
        }
    }
    if (bestDistance > offRouteDistance) return false;
    passed_ = best;
    onWay_ = bestPoint;
    return true;
}

void RouteGuide::publish() {
    if (!line) return;
    std::vector<glm::vec3> left;
    if (way_.size() >= 2) {
        left.reserve(way_.size() - passed_);
        left.push_back(onWay_);
        for (size_t i = passed_ + 1; i < way_.size(); ++i)
            left.push_back(way_[i]);
    }
    line->setPoints(std::move(left));
}

void RouteGuide::onLateFrame() {
    const SceneObject* player = truck();
    const Target next = nextTarget();
    if (!player || next.leg == Leg::None) {
        target_ = {};
        way_.clear();
        publish();
        return;
    }
    const glm::vec3 at = player->position();
    // A target with no road to it is tried again now and then: the truck may have moved since.
    const bool replan = !sameTarget(next) || (way_.empty() ? GameClock::time() >= nextTry_ : !follow(at));
    if (replan) {
        plan(next, at);
        follow(at);
    }
    publish();
}
