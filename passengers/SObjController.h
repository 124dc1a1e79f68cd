// The walker on a passenger figure: it walks the figure to the coach's door point (boarding) or to
// its drop-off point (leaving), follows the chain of waypoints it meets on the way, rides along
// once it reaches the end of a chain, and takes the figure out of the scene when its walking is
// over. The coach is the player's vehicle (PlayManager.playerIns) and its points are those of its
// on-board manager.
//
// Scene fields: target (where the figure walks to), speed (units per second, 20), FollowOn
// (walking on), FollowOnDrop (false: to Follow, boarding; true: to FollowDrop, leaving), debugOn
// (log every trigger contact), dis (distance to the target in the last frame).
// The figure needs a sensor collider of its own to meet the waypoints' trigger volumes.
#pragma once
#include "platform/Platform.h"

#include <limits>

class ManagerOnTruck;

class SObjController : public Component {
public:
    // Seconds the figure stays after it ended a walk off the chains, and after the job is over.
    static constexpr double kRemoveAfterWalk = 5.0;
    static constexpr double kRemoveAfterJob = 20.0;

    Ref<SceneObject> target;
    float speed = 20.0f;
    bool FollowOn = false;
    bool FollowOnDrop = false;
    bool debugOn = false;
    float dis = 0.0f;

    void StartPassage();
    void FollowPath();

    static void describe(ComponentType<SObjController>& t);

protected:
    void onStart() override;
    void onLateFrame() override;
    void onTriggerEnter(SceneObject& other) override;

private:
    void setClip(int clip);
    // The point the coach offers for this walk (FollowDrop or Follow); empty when it has none.
    Ref<SceneObject> coachPoint() const;
    void removeAfter(double seconds);

    double removeAt_ = std::numeric_limits<double>::infinity(); // game time of the removal asked for
};

// The on-board manager of the player's vehicle, or null.
ManagerOnTruck* coachProps();
