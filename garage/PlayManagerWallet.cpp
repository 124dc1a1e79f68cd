// The central controller: the gold wallet. The stored balance (stored::MyMoney) is the gold; `Gold` is this
// scene's copy of it for the label.
#include "core/PlayManager.h"
#include "core/StoredKeys.h"
#include "garage/GoldMath.h"
#include "menus/UIAnimation.h"
#include "services/AdEmpty.h"

namespace {

constexpr const StoredKey& kMoneyKey = stored::MyMoney;
constexpr int kFreshInstallGold = stored::MyMoney.seed;
constexpr int kRewardGold = 25000;

void showGold(PlayManager& pm) {
    // Several scenes carry no gold label, and the wallet is refreshed from other subsystems' work.
    if (pm.GoldText) pm.GoldText->setText(NumberText::of(pm.Gold));
}

// The reward can arrive after the scene that asked for it has gone (the wrapper outlives scenes), so
// the stored balance is credited whatever happens and the label of whichever controller is still
// there is refreshed.
void creditReward(const Ref<PlayManager>& asker) {
    SettingsStore& store = Settings::store();
    store.setInt(kMoneyKey, goldmath::add(store.getInt(kMoneyKey), kRewardGold));
    Ref<PlayManager> shown = asker ? asker : PlayManager::instance;
    if (!shown) return;
    shown->Gold = store.getInt(kMoneyKey);
    showGold(*shown);
}

} // namespace

void PlayManager::GetGold() {
    SettingsStore& store = Settings::store();
    if (!store.hasKey(kMoneyKey)) {
        Gold = kFreshInstallGold;
        store.setInt(kMoneyKey, kFreshInstallGold);
    }
    Gold = store.getInt(kMoneyKey);
    showGold(*this);
}

void PlayManager::SetGold() {
    Settings::store().setInt(kMoneyKey, Gold);
    showGold(*this);
}

void PlayManager::GetMoreGold(int money) {
    Gold = goldmath::add(Gold, money);
    Settings::store().setInt(kMoneyKey, Gold);
    GetGold();
}

void PlayManager::AddGold() {
    Log::write("加金钱");
    Ref<PlayManager> asker = self<PlayManager>();
    AdEmpty::Instance->ShowRewardPanel("观看广告增加25000金币", [asker] { creditReward(asker); });
}

void PlayManager::PromptToStore() {
    NoCoinPromptPanel->setActive(false);
    UIAnimation::instance->GarageToStore();
}

// The gold label and the wallet operations the store page and the prompts call.
void PlayManager::describeWallet(ComponentType<PlayManager>& t) {
    t.field("Gold", &PlayManager::Gold)
        .field("GoldText", &PlayManager::GoldText)
        .op("GetGold", &PlayManager::GetGold)
        .op("SetGold", &PlayManager::SetGold)
        .op("GetMoreGold", &PlayManager::GetMoreGold)
        .op("AddGold", &PlayManager::AddGold)
        .op("PromptToStore", &PlayManager::PromptToStore);
}
