// The pickup point's trigger. In cargo mode it reads the waiting trailer's type from the trailer
// rig it sits under, and the truck driving in hitches that trailer; in coach mode the coach
// driving in is where the passengers board.
//
// Scene fields: Number (trailer type handed to the hitch), PassangerCount (passengers spawned,
// default 5), Passanger (figure templates), SpawnPoint (one spawn place per passenger, in order),
// PassCount (passengers spawned so far in the current spawn).
#pragma once
#include "platform/Platform.h"

#include <vector>

class PlayManager;

class SelectTrailerTriggerScript : public Component {
public:
    int Number = 0;
    int PassangerCount = 5;
    std::vector<Prefab> Passanger;
    std::vector<Ref<SceneObject>> SpawnPoint;
    int PassCount = 0;

    static void describe(ComponentType<SelectTrailerTriggerScript>& t);

    // The template index a spawn uses, given how many templates there are.
    static int chooseTemplate(int templates);

protected:
    void onTriggerEnter(SceneObject& other) override;

private:
    void boardPassengers(PlayManager& pm);
    void spawnPassengers(PlayManager& pm);
};
