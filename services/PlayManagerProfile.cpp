// The central controller: profile name, achievements and links.
#include "core/PlayManager.h"
#include "core/StoredKeys.h"

void PlayManager::GetPlayerProfile() {
    SettingsStore& store = Settings::store();
    // The key's presence decides, not its text: a stored empty name stays empty. "Guest" is not
    // written back to the store.
    PlayerName = store.hasKey(stored::PlayerName) ? store.getString(stored::PlayerName) : "Guest";
    // The label is optional; GetGold runs with or without it.
    if (PlayerNameText) PlayerNameText->text = PlayerName;
    GetGold();
}

// Empty, but describeProfile takes the address of this and the next three, so their definitions
// must stay.
void PlayManager::showMyAchievement() {}

void PlayManager::AchivementCheck() {}

void PlayManager::MoreGames(std::string /*AppLink*/) {}

void PlayManager::Gamelink() {}

// The profile name, the sound sliders and the special offer, and the profile and link operations.
void PlayManager::describeProfile(ComponentType<PlayManager>& t) {
    // A PlayerName set through its field lasts until GetPlayerProfile replaces it with the stored
    // name or "Guest".
    t.field("SpacialOfferButton", &PlayManager::SpacialOfferButton)
        .field("SpacialOfferPanel", &PlayManager::SpacialOfferPanel)
        .field("SpacialOfferTimer", &PlayManager::SpacialOfferTimer)
        .field("PlayerName", &PlayManager::PlayerName)
        .field("PlayerNameText", &PlayManager::PlayerNameText)
        .field("EffectSlider", &PlayManager::EffectSlider)
        .field("MusicSlider", &PlayManager::MusicSlider)
        .op("GetPlayerProfile", &PlayManager::GetPlayerProfile)
        .op("showMyAchievement", &PlayManager::showMyAchievement)
        .op("AchivementCheck", &PlayManager::AchivementCheck)
        .op("MoreGames", &PlayManager::MoreGames)
        .op("Gamelink", &PlayManager::Gamelink);
}
