// The central controller: profile name, achievements and links.
#include "core/PlayManager.h"

void PlayManager::GetPlayerProfile() {
    SettingsStore& store = Settings::store();
    PlayerName = store.hasKey("PlayerName") ? store.getString("PlayerName") : "Guest";
    if (PlayerNameText) PlayerNameText->text = PlayerName;
    GetGold();
}

void PlayManager::showMyAchievement() {}

void PlayManager::AchivementCheck() {}

void PlayManager::MoreGames(std::string /*AppLink*/) {}

void PlayManager::Gamelink() {}
