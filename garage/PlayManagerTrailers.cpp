// The central controller: trailer choice, hitching and freezing the truck.
#include "core/PlayManager.h"

void PlayManager::TrailerNext() {}

void PlayManager::TrailerPre() {}

void PlayManager::TrailerSet(int /*Num*/) {}

void PlayManager::TrailerLoad() {}

void PlayManager::TrailerUnload() {}

void PlayManager::ActiveOnMissionTrailer() {}

void PlayManager::TrailerPanelC() {}

void PlayManager::PlayerHolt() {}

void PlayManager::PlayerHoltGo() {}

void PlayManager::HoltGo() {}
