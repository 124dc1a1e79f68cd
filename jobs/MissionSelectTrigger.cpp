#include "jobs/MissionSelectTrigger.h"

#include "core/PlayManager.h"
#include "jobs/NewAcceptButtonScript.h"
#include "jobs/NewGameManager.h"

REGISTER_COMPONENT(MissionSelectTrigger);

void MissionSelectTrigger::describe(ComponentType<MissionSelectTrigger>& t) {
    t.field("_currentCityIndex", &MissionSelectTrigger::_currentCityIndex);
    describeCounts(t);
}

// Offers the city's jobs.
void MissionSelectTrigger::onTruckStopped() {
    PlayManager& pm = *PlayManager::instance;
    if (NewGameManager::instance) NewGameManager::instance->_currentCityNo = _currentCityIndex;
    pm.MissionPanelActivate();
    pm.currentMissionTrigger = object().self();
    pm.PlayerHolt();
    pm.JobStatus();
    if (NewAcceptButtonScript::instance) NewAcceptButtonScript::instance->CurrCityMission();
    // The board stays off until a decline or a finished job shows it again.
    object().setActive(false);
}
