// The on-board props of one truck or coach: the camera viewpoints, mirror and driver figure, the
// points passengers walk to, and the sliding passenger door. It also charges goods damage when
// the vehicle's body hits something during a job.
//
// Scene fields: InView, MirrorObject, PassangerView, StartView, Driver, Follow, FollowDrop,
// FollowDrop1, Door, DoorOpen, DoorClose (objects); DoorSpeed (units per second, default 1),
// DoorOn, AutoDoor, PassangerViewShow.
#pragma once
#include "platform/Platform.h"

#include <vector>

class ManagerOnTruck : public Component {
public:
    static inline Ref<ManagerOnTruck> instance;

    Ref<SceneObject> InView;
    Ref<SceneObject> MirrorObject;
    Ref<SceneObject> PassangerView;
    bool PassangerViewShow = false;
    std::vector<Ref<SceneObject>> StartView;
    Ref<SceneObject> Driver;
    Ref<SceneObject> Follow, FollowDrop, FollowDrop1;
    Ref<SceneObject> Door, DoorOpen, DoorClose;
    float DoorSpeed = 1.0f;
    bool DoorOn = false;
    bool AutoDoor = false;

    void DoorActiveCall();

    static void describe(ComponentType<ManagerOnTruck>& t);

protected:
    void onCreate() override;
    void onLateFrame() override;
    void onCollision(const Collision& collision) override;
};
