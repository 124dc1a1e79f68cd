// The central controller: profile name, achievements and links.
#include "core/PlayManager.h"

void PlayManager::GetPlayerProfile() {}

void PlayManager::showMyAchievement() {}

void PlayManager::AchivementCheck() {}

void PlayManager::MoreGames(std::string /*AppLink*/) {}

void PlayManager::Gamelink() {}
