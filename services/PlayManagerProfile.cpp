// The central controller: profile name, achievements and links.
#include "core/PlayManager.h"
#include "core/StoredKeys.h"

void PlayManager::GetPlayerProfile() {
    SettingsStore& store = Settings::store();
    PlayerName = store.hasKey(stored::PlayerName) ? store.getString(stored::PlayerName) : "Guest";
    if (PlayerNameText) PlayerNameText->text = PlayerName;
    GetGold();
}

void PlayManager::showMyAchievement() {}

void PlayManager::AchivementCheck() {}

void PlayManager::MoreGames(std::string /*AppLink*/) {}

void PlayManager::Gamelink() {}
