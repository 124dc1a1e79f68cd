// The central controller: speed, distance and fuel readouts and speeding fines.
#include "core/PlayManager.h"

void PlayManager::GetDistance() {}

void PlayManager::GetFuel() {}

void PlayManager::GetSpeedFine() {}
