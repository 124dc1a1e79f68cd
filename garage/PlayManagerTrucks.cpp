// The central controller: the truck catalogue, purchase and selection. `playerTruck`, `TruckName`
// and `TruckPrice` are indexed alike; a stored "TruckN" is the remaining price of truck N, 0 once
// it is owned.
#include "core/PlayManager.h"
#include "core/StoredKeys.h"
#include "garage/TrailerManager.h"
#include "platform/camera/VehicleSwitcher.h"

#include <algorithm>
#include <string>

namespace {

constexpr const StoredKey& kSelectionKey = stored::ThisTruck;

std::string priceKey(size_t truck) {
    return stored::truckPrice(truck);
}

template <class List> bool inRange(int index, const List& list) {
    return index >= 0 && static_cast<size_t>(index) < list.size();
}

// The truck-list achievement checkpoints. The game reports nothing to the game service and marks
// nothing as awarded, so a checkpoint only tells whether its condition holds.
struct TruckListCheckpoints {
    bool firstBuy = false;
    bool threeOwned = false;
};

TruckListCheckpoints evaluateCheckpoints(const std::vector<int>& prices) {
    const SettingsStore& store = Settings::store();
    TruckListCheckpoints held;
    if (store.getInt(stored::FirstBuy) == 0)
        for (size_t i = 0; i < 4 && !held.firstBuy; ++i)
            held.firstBuy = store.getInt(priceKey(i)) == 1;
    if (store.getInt(stored::Buy3Bus) == 0) {
        int owned = 0;
        for (int price : prices)
            owned += price == 0 ? 1 : 0;
        held.threeOwned = owned > 2;
    }
    return held;
}

} // namespace

void PlayManager::TruckNext() {
    if (playerTruck.empty()) {
        Log::write("TruckNext: the scene has no trucks");
        return;
    }
    const int last = static_cast<int>(playerTruck.size()) - 1;
    CurrentTruck = CurrentTruck < last ? CurrentTruck + 1 : 0;
    CurrentSelectTruck();
}

void PlayManager::TruckPrev() {
    if (playerTruck.empty()) {
        Log::write("TruckPrev: the scene has no trucks");
        return;
    }
    const int last = static_cast<int>(playerTruck.size()) - 1;
    CurrentTruck = CurrentTruck > 0 ? CurrentTruck - 1 : last;
    CurrentSelectTruck();
}

void PlayManager::CurrentSelectTruck() {
    for (const Ref<SceneObject>& truck : playerTruck)
        if (truck) truck->setActive(false);
    Settings::store().setInt(kSelectionKey, CurrentTruck);
    if (inRange(CurrentTruck, playerTruck)) {
        playerTruck[static_cast<size_t>(CurrentTruck)]->setActive(true);
    } else {
        // A selection this catalogue does not have (a store from a build with more trucks, or one
        // edited by hand). The scene still needs a truck to drive, so the first one stands in; the
        // selection and its stored value stay until the player picks another truck.
        Log::write("CurrentSelectTruck: truck " + std::to_string(CurrentTruck) + " is not in this scene's " +
                   std::to_string(playerTruck.size()) + " trucks; showing truck 0");
        if (!playerTruck.empty() && playerTruck.front()) playerTruck.front()->setActive(true);
    }
    playerIns = findWithTag("Player");
    chooseDriveMode();
    if (!CoachBusActive && playerIns)
        if (TrailerManager* trailer = playerIns->get<TrailerManager>()) trailer->GetTrailer(CurrentTrailer);
}

// A coach chosen plays coach jobs and a truck cargo jobs, and the choice is kept for the next drive
// and the next run. A scene whose catalogue does not say which vehicles are coaches, or that does
// not hold the selection, keeps the mode.
void PlayManager::chooseDriveMode() {
    if (coachTrucks.empty() || !inRange(CurrentTruck, playerTruck)) return;
    CoachBusActive = std::find(coachTrucks.begin(), coachTrucks.end(), CurrentTruck) != coachTrucks.end();
    // Absent reads as cargo, so a player who never chose a coach leaves no key behind.
    SettingsStore& store = Settings::store();
    const int mode = CoachBusActive ? 1 : 0;
    if (store.getInt(stored::CoachMode) != mode) store.setInt(stored::CoachMode, mode);
}

void PlayManager::CheckTruckPrefs(bool CheckOn) {
    SettingsStore& store = Settings::store();
    for (size_t i = 0; i < TruckPrice.size(); ++i) {
        const std::string key = priceKey(i);
        if (!CheckOn && store.hasKey(key))
            TruckPrice[i] = store.getInt(key);
        else
            store.setInt(key, TruckPrice[i]);
    }
    evaluateCheckpoints(TruckPrice);
}

void PlayManager::CheckTruckPrice() {
    if (!TruckPanel || !TruckPanel->activeSelf()) return;
    GetGold();
    CheckTruckPrefs(false);
    if (!inRange(CurrentTruck, TruckPrice)) {
        // No catalogue entry for the selection: nothing to buy and nothing to drive.
        BuyInGarage->setActive(false);
        PriceTextButton->setActive(false);
        DriveButton->setInteractable(false);
        return;
    }
    const size_t truck = static_cast<size_t>(CurrentTruck);
    const int price = TruckPrice[truck];
    NameText->setText(truck < TruckName.size() ? TruckName[truck] : std::string());
    PriceText->setText("$ " + NumberText::of(price));
    const bool owned = price == 0;
    BuyInGarage->setActive(!owned);
    PriceTextButton->setActive(!owned);
    DriveButton->setInteractable(owned);
}

void PlayManager::BuyTruck() {
    if (!inRange(CurrentTruck, TruckPrice)) {
        Log::write("BuyTruck: truck " + std::to_string(CurrentTruck) + " has no price in this scene");
        return;
    }
    int& price = TruckPrice[static_cast<size_t>(CurrentTruck)];
    if (Gold < price) {
        NoCoinPromptPanel->setActive(true);
        return;
    }
    Gold -= price;
    price = 0;
    SetGold();
    CheckTruckPrefs(true);
}

void PlayManager::TruckPanelC() {
    if (TruckPanel->activeSelf()) {
        PanelSettings(PanelLayout::Driving);
        return;
    }
    // The respawn switches the driving scene to its driving layout, which closes the truck panel,
    // so the truck is put back first and the panel opened over the driving layout.
    if (!inScene("Home")) SpawnOnStart();
    TruckPanel->setActive(true);
}

void PlayManager::TruckPanelDone() {
    TruckPanel->setActive(false);
    PlayPanel->setActive(true);
    MiniMap->setActive(true);
    MiniButton->setActive(true);
    TrailerPanel->setActive(false);
    PlayerUpdate();
}

void PlayManager::PlayGame() {
    // The rig's switcher may be switched off while a camera show runs; it still takes the choice.
    std::vector<VehicleSwitcher*> switchers = findComponents<VehicleSwitcher>(true);
    if (switchers.empty()) {
        Log::write("PlayGame: no VehicleSwitcher in the scene to hand the truck to");
        return;
    }
    // PlayerUpdate keeps the player's truck first in its list.
    switchers.front()->Select(0);
}

// The truck catalogue the showroom fills in, and the showroom buttons' operations.
void PlayManager::describeTrucks(ComponentType<PlayManager>& t) {
    t.field("playerTruck", &PlayManager::playerTruck)
        .field("CurrentTruck", &PlayManager::CurrentTruck)
        .field("TruckName", &PlayManager::TruckName)
        .field("TruckPrice", &PlayManager::TruckPrice)
        .field("NameText", &PlayManager::NameText)
        .field("PriceText", &PlayManager::PriceText)
        .field("BuyInGarage", &PlayManager::BuyInGarage)
        .field("PriceTextButton", &PlayManager::PriceTextButton)
        .field("DriveButton", &PlayManager::DriveButton)
        .field("coachTrucks", &PlayManager::coachTrucks)
        .op("TruckNext", &PlayManager::TruckNext)
        .op("TruckPrev", &PlayManager::TruckPrev)
        .op("CurrentSelectTruck", &PlayManager::CurrentSelectTruck)
        .op("CheckTruckPrice", &PlayManager::CheckTruckPrice)
        .op("CheckTruckPrefs", &PlayManager::CheckTruckPrefs)
        .op("BuyTruck", &PlayManager::BuyTruck)
        .op("TruckPanelC", &PlayManager::TruckPanelC)
        .op("TruckPanelDone", &PlayManager::TruckPanelDone)
        .op("PlayGame", &PlayManager::PlayGame);
}
