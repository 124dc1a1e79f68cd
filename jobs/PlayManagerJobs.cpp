// The central controller: the job list, accepting, declining, pick points and continuing.
#include "core/PlayManager.h"

void PlayManager::JobStatus() {}

void PlayManager::MissionPanelActivate() {}

void PlayManager::AcceptMission() {}

void PlayManager::DeclineMission() {}

TimedRoutine PlayManager::MissionTriggerActive() {
    co_return;
}

void PlayManager::MissionUiTrigger() {}

void PlayManager::MissionContinue() {}

void PlayManager::PickPointActive(int /*num*/, bool /*done*/) {}

void PlayManager::PickPointsActive() {}

void PlayManager::MissionSelectActive(bool /*active*/) {}

void PlayManager::GetGoodsInfo() {}

void PlayManager::CitySelected(int /*num*/) {}

void PlayManager::MiniMapCall() {}

void PlayManager::MapClick() {}

void PlayManager::CheckMissionStatus() {}

void PlayManager::GetDamageFine() {}
