#include "jobs/MissionSelectTrigger.h"

#include "core/PlayManager.h"
#include "jobs/NewAcceptButtonScript.h"
#include "jobs/NewGameManager.h"

REGISTER_COMPONENT(MissionSelectTrigger);

namespace {

const char* const kWheelTag = "WheelObj";
const char* const kTruckBodyTag = "mainTruck";
// A truck has four wheels; fewer inside means it is only passing the board's edge.
constexpr int kWheelsToStop = 3;

} // namespace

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
    if (other.compareTag(kWheelTag)) ++WheelCount;
    StopBus = WheelCount > kWheelsToStop;
}

void MissionSelectTrigger::onTriggerExit(SceneObject& other) {
    if (other.compareTag(kWheelTag)) --WheelCount;
    StopBus = WheelCount > kWheelsToStop;
}

void MissionSelectTrigger::onTriggerStay(SceneObject& other) {
    if (!StopBus || !other.compareTag(kTruckBodyTag) || !PlayManager::instance) return;
    // Rounded as the speedometer rounds: anything from -0.5 to 0.5 km/h is standing still.
    if (NumberText::roundHalfEven(PlayManager::instance->speed) != 0.0) return;
    offerJobs();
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
