// One city's job list: the array position of a job is its job index within the city.
#pragma once
#include "jobs/Missions.h"

#include <vector>

struct GameLevels {
    float _cityNo = 0.0f; // as typed by the designer; the city is the list position
    std::vector<Missions> _missions;

    static void describe(RecordType<GameLevels>& t) {
        t.field("_cityNo", &GameLevels::_cityNo).field("_missions", &GameLevels::_missions);
    }
};
