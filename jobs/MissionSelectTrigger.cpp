#include "jobs/MissionSelectTrigger.h"

#include "core/PlayManager.h"
#include "jobs/NewAcceptButtonScript.h"
#include "jobs/NewGameManager.h"
#include "jobs/StopZone.h"

REGISTER_COMPONENT(MissionSelectTrigger);

void MissionSelectTrigger::describe(ComponentType<MissionSelectTrigger>& t) {
    t.field("_currentCityIndex", &MissionSelectTrigger::_currentCityIndex)
        .field("StopBus", &MissionSelectTrigger::StopBus)
        .field("WheelCount", &MissionSelectTrigger::WheelCount);
}

void MissionSelectTrigger::onStart() {
    WheelCount = 0;
    StopBus = false;
}

// Switching the board off forgets what was inside and switching it on reports every wheel as
// entering again, so the count starts over either way.
void MissionSelectTrigger::onEnable() {
    WheelCount = 0;
}

void MissionSelectTrigger::onDisable() {
    WheelCount = 0;
}

void MissionSelectTrigger::onTriggerEnter(SceneObject& other) {
    stopzone::count(other, +1, WheelCount, StopBus);
}

void MissionSelectTrigger::onTriggerExit(SceneObject& other) {
    stopzone::count(other, -1, WheelCount, StopBus);
}

void MissionSelectTrigger::onTriggerStay(SceneObject& other) {
    if (stopzone::truckStopped(other, StopBus)) offerJobs();
}

void MissionSelectTrigger::offerJobs() {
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
