// The job catalogue of every city and the cursor naming the job the player works on. On creation
// it opens the jobs that are available from the very first start.
#pragma once
#include "jobs/GameLevels.h"
#include "platform/Platform.h"
#include "platform/physics/BoxCollider.h"

#include <array>
#include <vector>

class NewGameManager : public Component {
public:
    static inline Ref<NewGameManager> instance;

    // The unlock numbers whose jobs are open from the first start; the catalogue carries each once.
    static constexpr std::array<int, 8> openFromStart{3, 5, 17, 23, 41, 43, 61, 67};

    std::vector<GameLevels> _gmMissionsLevels; // list position = city number
    Prefab _dropPoint;                         // the marker that acceptance copies to the job's drop point
    int _currMissionIndex = 0;
    float _trafficTickets = 0.0f;
    float _goodsDamage = 0.0f;
    float _xpPoints = 0.0f;
    int _currentCityNo = 0;
    std::vector<Ref<BoxCollider>> _trailersTriggersandColliders;

    // The job (city, index), or null when the catalogue has no such entry, so readers can skip a
    // job the designer has not authored instead of reading past the lists.
    const Missions* job(int city, int index) const;
    const Missions* activeJob() const { return job(_currentCityNo, _currMissionIndex); }

    static void describe(ComponentType<NewGameManager>& t);

protected:
    void onCreate() override;
};
