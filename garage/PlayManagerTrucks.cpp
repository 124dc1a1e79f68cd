// The central controller: the truck catalogue, purchase and selection.
#include "core/PlayManager.h"

void PlayManager::TruckNext() {}

void PlayManager::TruckPrev() {}

void PlayManager::CurrentSelectTruck() {}

void PlayManager::CheckTruckPrice() {}

void PlayManager::CheckTruckPrefs(bool /*CheckOn*/) {}

void PlayManager::BuyTruck() {}

void PlayManager::TruckPanelC() {}

void PlayManager::TruckPanelDone() {}

void PlayManager::PlayGame() {}
