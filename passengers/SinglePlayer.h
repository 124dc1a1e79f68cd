// The animation driver on a passenger figure: the walking code sets the state number, and this
// hands it to the figure's animation controller every frame. The numbers the game uses: 2 walking,
// 4 sitting (the coach's seats give it), 5 arrived at the end of a walk, and each waypoint's own
// ClipTrigg. The automatic door opens for anyone but a sitting or arrived passenger.
//
// Scene fields: animator (the figure's animation controller; the one on the figure when empty),
// ClipNum (the state number).
#pragma once
#include "platform/Platform.h"

class SinglePlayer : public Component {
public:
    static constexpr const char* kParameter = "AnimeNum";
    static constexpr int kWalking = 2;
    static constexpr int kSeated = 4;
    static constexpr int kArrived = 5;

    Ref<Animator> animator;
    int ClipNum = 0;

    static void describe(ComponentType<SinglePlayer>& t);

protected:
    void onStart() override;
    void onLateFrame() override;
};
