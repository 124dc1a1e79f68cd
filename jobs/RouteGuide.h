// Shows the player the way: the road route from the truck to where the job goes next (the nearest
// job board while no job runs, then the job's pickup point, then its drop point), kept on the
// truck's GuideLine for the world and the minimap to draw. The way is planned again when the
// target changes or the truck strays from it; the part already driven is cut off as the truck
// goes, so the line always starts at the truck.
//
// Scene fields: offRouteDistance (metres the truck may stray from the way before it is planned
// again, 15), retrySeconds (how often a target with no way to it is tried again, 1), roads (the
// RoadNetwork; the scene's first when empty), line (the GuideLine drawn; the one on this object,
// added when there is none).
#pragma once
#include "platform/Platform.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

class GuideLine;
class RoadNetwork;

class RouteGuide : public Component {
public:
    enum class Leg { None, Board, Pickup, Drop };
    struct Target {
        Leg leg = Leg::None;
        glm::vec3 position{0.0f};
        Ref<SceneObject> object; // the board or pickup point; empty for the drop point
    };

    float offRouteDistance = 15.0f;
    float retrySeconds = 1.0f;
    Ref<RoadNetwork> roads;
    Ref<GuideLine> line;

    // The way still to drive, truck first; empty while there is no target or no road to it.
    const std::vector<glm::vec3>& points() const;
    glm::vec4 colour() const;
    bool visible() const;

    // Where the job goes next, as the game stands now.
    Target nextTarget() const;
    const Target& target() const { return target_; }
    // How often the way has been planned since the scene started: for tests and the log.
    int plans() const { return plans_; }

    static void describe(ComponentType<RouteGuide>& t);

protected:
    void onCreate() override;
    void onLateFrame() override;

private:
    static const std::vector<glm::vec3> kNoPoints;

    bool sameTarget(const Target& t) const;
    void plan(const Target& t, glm::vec3 truck);
    // Drops the driven part of the way and starts it at the truck; false when the truck has
    // strayed further than offRouteDistance from what is left.
    bool follow(glm::vec3 truck);
    void publish();
    const RoadNetwork* network() const;
    const SceneObject* truck() const;

    Target target_;
    std::vector<glm::vec3> way_; // the planned way, from where the truck was when it was planned
    size_t passed_ = 0;          // segments of way_ already behind the truck
    glm::vec3 onWay_{0.0f};      // the truck's nearest point on the way
    double nextTry_ = 0.0;
    int plans_ = 0;
};
