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

// Called by the city map as it starts. A number that names no city stores nothing, so the
// controller's next start never indexes its spawn points with it; a scene without spawn points
// (the menus) still records the choice for the drive.
void PlayManager::CitySelected(int num) {
    if (num < 0 || num > 3) return;
    if (static_cast<size_t>(num) < SpawnPoints.size()) SpawnPoint = SpawnPoints[static_cast<size_t>(num)];
    Settings::store().setInt("SpawnPoint", num);
}

void PlayManager::MiniMapCall() {}

void PlayManager::MapClick() {}

void PlayManager::CheckMissionStatus() {}

void PlayManager::GetDamageFine() {}
